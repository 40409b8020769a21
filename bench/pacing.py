#!/usr/bin/python3
"""Frame pacing of the real jfont-demo, run headless under the test probe.

Runs the demo for a few hundred frames with SDL's dummy video driver, the
probe stamping every present and closing the window after the last one, and
reports the distribution of frame periods against 426/32 ms, the short
periods, the restarts and the CPU time. Draws the distribution as a picture
and writes the figures as a markdown table. A benchmark: it reports and never
fails on a figure.

Restarts are told apart by replaying the pacer's own integer schedule on the
stamps (whole milliseconds of the same monotonic clock), from the moment the
probe was loaded, just before the demo takes its first clock sample: a
present more than 26 ms past the next deadline restarts the schedule, as in
the pacer. Start-up counts as the first restart, because the schedule begins
before SDL does and the first present is late whatever happens. After each
restart, the periods up to the first present that meets its deadline (within
2 ms: one 1 ms sleep step and the present) are catch-up and are left out, and
so is the stall that caused the restart; every other period is steady and is
what the figures describe.
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

PERIOD_MS = 426 / 32  # 13.3125
FRAME_STEP = 426  # 1/32 ms
MAX_LATENESS_MS = 26
ACC_CEILING = 0x3FFFFFFF
ON_TIME_MS = 2
SHORT_MS = 11.0

ROOT = pathlib.Path(__file__).resolve().parent.parent


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--frames", type=int, default=600, help="periods to measure (default 600)")
    p.add_argument("--build", default=str(ROOT / "build-pacing"),
                   help="build folder holding jfont-demo and tests/libjfont_probe.so")
    p.add_argument("--png", default=str(ROOT / "docs" / "pacing.png"),
                   help="picture to write (default docs/pacing.png)")
    p.add_argument("--markdown", default=str(ROOT / "docs" / "pacing.md"),
                   help="markdown table to write besides stdout (default docs/pacing.md)")
    return p.parse_args()


def cpu_ns(pid):
    """On-CPU time of all the process's threads, in ns, or None once it is gone."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return total


def run_demo(build, frames, workdir):
    demo = pathlib.Path(build).resolve() / "jfont-demo"
    probe = pathlib.Path(build).resolve() / "tests" / "libjfont_probe.so"
    for path in (demo, probe):
        if not path.exists():
            sys.exit(f"missing {path}: build it first (scripts/bench-pacing does)")
    times = workdir / "times.txt"
    report = workdir / "report.txt"
    env = dict(os.environ,
               SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               LD_PRELOAD=str(probe),
               JFONT_PROBE_TIMES=str(times), JFONT_PROBE_REPORT=str(report),
               JFONT_PROBE_QUIT_AT=str(frames))
    started = time.monotonic()
    proc = subprocess.Popen([str(demo)], cwd=ROOT / "data", env=env)
    # Steady-state CPU: sampled from half a second in to shortly before the
    # end, so that start-up and shutdown stay out of it.
    expected_s = frames * PERIOD_MS / 1000
    window = None
    if expected_s > 1.5:
        time.sleep(0.5)
        first = (time.monotonic(), cpu_ns(proc.pid))
        time.sleep(max(0.0, started + expected_s - 0.3 - time.monotonic()))
        last = (time.monotonic(), cpu_ns(proc.pid))
        if first[1] is not None and last[1] is not None:
            window = (last[1] - first[1]) / ((last[0] - first[0]) * 1e9)
    status = proc.wait(timeout=expected_s + 30)
    if status != 0:
        sys.exit(f"jfont-demo ended with status {status}")
    stamps = [int(line) for line in times.read_text().split()]
    values = {}
    for line in report.read_text().splitlines():
        name, value = line.split()
        values[name] = int(value)
    return stamps, values, window


def classify(stamps_ns, start_ns):
    """Replays the pacer on the stamps. Returns the steady periods (ms), the
    presents (1-based) at which the schedule restarted, and how many periods
    were left out as stalls or catch-up."""
    ms = [t // 1_000_000 for t in stamps_ns]
    base, acc = start_ns // 1_000_000, 0
    restarts = [1]  # start-up
    catching_up = True
    steady, left_out = [], 0
    for k, now in enumerate(ms):
        deadline = base + (acc >> 5)
        on_time = now - deadline <= ON_TIME_MS
        acc += FRAME_STEP
        restarted = now - (acc >> 5) - base > MAX_LATENESS_MS or acc > ACC_CEILING
        if k > 0:
            period = (stamps_ns[k] - stamps_ns[k - 1]) / 1e6
            if catching_up or restarted:
                left_out += 1
            else:
                steady.append(period)
        if catching_up and on_time:
            catching_up = False
        if restarted:
            if k > 0:
                restarts.append(k + 1)
            base, acc = now, 0
            catching_up = True
    return steady, restarts, left_out


def percentile(sorted_values, p):
    """Nearest-rank percentile."""
    rank = max(1, round(p / 100 * len(sorted_values)))
    return sorted_values[min(rank, len(sorted_values)) - 1]


def figures(steady, restarts, left_out, values, window):
    s = sorted(steady)
    mean = statistics.fmean(s)
    return {
        "steady periods": (f"{len(s)}", f"{left_out} left out after start-up and restarts"),
        "mean period": (f"{mean:.4f} ms",
                        f"{(mean - PERIOD_MS) / PERIOD_MS * 100:+.3f} % against {PERIOD_MS} ms"),
        "median": (f"{statistics.median(s):.3f} ms", ""),
        "p1 / p99": (f"{percentile(s, 1):.3f} / {percentile(s, 99):.3f} ms", ""),
        "min / max": (f"{s[0]:.3f} / {s[-1]:.3f} ms", ""),
        f"periods under {SHORT_MS:g} ms": (f"{sum(p < SHORT_MS for p in s)}", "outside restarts"),
        "restarts": (f"{len(restarts) - 1}", "besides start-up"),
        "CPU, whole run": (f"{values['cpu_us'] / values['wall_us'] * 100:.2f} %",
                           "of one core, start-up included"),
        "CPU, steady": (f"{window * 100:.2f} %" if window is not None else "n/a",
                        "of one core, from /proc"),
    }


def markdown(table, frames):
    lines = [f"| jfont-demo pacing, {frames} frames, headless | value | note |", "|---|---|---|"]
    lines += [f"| {name} | {value} | {note} |" for name, (value, note) in table.items()]
    return "\n".join(lines) + "\n"


def draw(steady, png, frames):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    lo = min(SHORT_MS - 0.5, min(steady) - 0.25)
    hi = max(PERIOD_MS + 2.5, max(steady) + 0.25)
    bins = [lo + i * 0.05 for i in range(int((hi - lo) / 0.05) + 2)]
    fig, ax = plt.subplots(figsize=(6.4, 3.4), dpi=100)
    ax.hist(steady, bins=bins, color="#1f3f8f")
    ax.axvline(PERIOD_MS, color="#d04020", linewidth=1.2, label=f"{PERIOD_MS} ms (426/32)")
    ax.axvline(SHORT_MS, color="#808080", linewidth=1, linestyle="--", label=f"{SHORT_MS:g} ms")
    ax.set_xlabel("period between presents (ms)")
    ax.set_ylabel("periods")
    ax.set_title(f"jfont-demo frame periods: {len(steady)} steady of {frames}, headless",
                 fontsize=10)
    ax.legend(fontsize=8, loc="upper left")
    s = sorted(steady)
    ax.text(0.98, 0.95,
            f"mean {statistics.fmean(s):.4f} ms\nmedian {statistics.median(s):.3f} ms\n"
            f"p1 {percentile(s, 1):.3f} ms\np99 {percentile(s, 99):.3f} ms",
            transform=ax.transAxes, ha="right", va="top", fontsize=8, family="monospace")
    fig.tight_layout()
    pathlib.Path(png).parent.mkdir(parents=True, exist_ok=True)
    fig.savefig(png)


def main():
    args = parse_args()
    with tempfile.TemporaryDirectory(prefix="jfont-pacing-") as tmp:
        stamps, values, window = run_demo(args.build, args.frames, pathlib.Path(tmp))
    steady, restarts, left_out = classify(stamps, values["start_ns"])
    if not steady:
        sys.exit("no steady periods to report")
    table = markdown(figures(steady, restarts, left_out, values, window), len(stamps) - 1)
    sys.stdout.write(table)
    if args.markdown:
        pathlib.Path(args.markdown).write_text(table)
    if args.png:
        draw(steady, args.png, len(stamps) - 1)
        print(f"wrote {args.png}")


if __name__ == "__main__":
    main()
