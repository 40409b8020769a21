#!/usr/bin/python3
"""The real jfont-demo in a real X window, on an Xvfb server of its own.

Usage: window_test.py --demo PATH --probe PATH --data DIR [unittest args]

Each test starts Xvfb on a display number that the server picks itself
(-displayfd), runs the unchanged demo on it with SDL's x11 driver and talks
to its window as a window manager would. Exits 77 (skipped) when Xvfb or
python3-xlib is missing.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

WIDTH, HEIGHT = 320, 240
NAVY = (0, 0, 128)
SCORE_Y = 192  # the score row; the only part of the screen that moves
TIMEOUT_S = 20  # generous: a loaded machine may start slowly
MOTIONS, MOTIONS_PER_S = 1000, 500  # a fast mouse moving for two seconds

try:
    from PIL import Image
    from Xlib import X, display, error, protocol
    from Xlib.ext import xtest
except ImportError as missing:
    print(f"skip: {missing.name} is not installed (python3-xlib, python3-pil)")
    sys.exit(77)

args = None  # the paths given on the command line


class Xvfb:
    """A virtual X server on a free display, for the length of a with-block."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # The server writes its display number once it accepts connections.
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode()
        self.display = display.Display(self.name)
        return self

    def __exit__(self, *exc):
        self.display.close()
        self.server.terminate()
        self.server.wait()


def demo_env(**settings):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("SDL_", "JFONT_PROBE_", "LD_PRELOAD"))}
    env.update(SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=":".join(filter(None, ["verify_asan_link_order=0",
                                                   os.environ.get("ASAN_OPTIONS")])))
    env.update(settings)
    return env


def start_demo(xvfb):
    # NOTE: under a sanitizer build, the X and D-Bus libraries that SDL loads
    # leave allocations behind at exit, some in libraries already unloaded, so
    # no suppression can name them. Leaks are checked in the headless runs;
    # here they would only turn status 0 into 1.
    # Mesa draws the window on the demo's own thread and keeps no shader
    # cache in the home folder.
    env = demo_env(DISPLAY=xvfb.name, SDL_VIDEODRIVER="x11", LP_NUM_THREADS="0",
                   MESA_SHADER_CACHE_DISABLE="true")
    env["ASAN_OPTIONS"] += ":detect_leaks=0"
    return subprocess.Popen([args.demo], cwd=args.data, env=env)


def stop(demo):
    if demo.poll() is None:
        demo.kill()
    demo.wait()


def find_window(xvfb, demo):
    """The demo's top-level window, once it shows a frame. SDL may map a first
    window and replace it before the first frame; only a window that has been
    drawn on (the navy background) is the one that stays."""
    root = xvfb.display.screen().root
    net_wm_pid = xvfb.display.intern_atom("_NET_WM_PID")
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        if demo.poll() is not None:
            raise AssertionError(f"the demo ended with status {demo.returncode} "
                                 "before it showed a window")
        for window in root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                pid = window.get_full_property(net_wm_pid, X.AnyPropertyType)
                if pid is None or pid.value[0] != demo.pid:
                    continue
                if NAVY in window_colours(window):
                    return window
            except (error.BadWindow, error.BadDrawable, error.BadMatch):
                continue  # gone, or not yet viewable, while we looked
        time.sleep(0.05)
    raise AssertionError(f"no window of the demo appeared within {TIMEOUT_S} s")


def window_image(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    if image.depth != 24:
        raise AssertionError(f"window depth {image.depth}, want 24")
    return Image.frombytes("RGB", (geometry.width, geometry.height), image.data,
                           "raw", "BGRX")


def window_pixels(window):
    return window_image(window).load()


def window_colours(window):
    return {colour for _, colour in window_image(window).getcolors(WIDTH * HEIGHT)}


def headless_frame(n):
    """Frame n as the demo draws it headless: present n + 2 under the probe."""
    with tempfile.TemporaryDirectory(prefix="jfont-window-") as frames:
        present = str(n + 2)
        subprocess.run([args.demo], cwd=args.data, timeout=TIMEOUT_S, check=True,
                       env=demo_env(SDL_VIDEODRIVER="dummy", LD_PRELOAD=args.probe,
                                    JFONT_PROBE_FRAMES=frames, JFONT_PROBE_SAVE=present,
                                    JFONT_PROBE_QUIT_AT=present))
        with Image.open(os.path.join(frames, f"present-{present}.bmp")) as bmp:
            frame = bmp.convert("RGB")
    return frame.load()


def differences(actual, expected, rows):
    """The pixels of the given rows where the two images differ."""
    return [(x, y) for y in rows for x in range(WIDTH) if actual[x, y] != expected[x, y]]


def read_sheet(path):
    """The glyph sheet's pixels: their colour, or None where the key (raw 0)
    makes them transparent. Read by hand, for the 8-bit sheet that we ship:
    Pillow takes an 8-bit BMP with a black-and-white palette for a 1-bit one."""
    with open(path, "rb") as f:
        bmp = f.read()
    u16 = lambda at: int.from_bytes(bmp[at:at + 2], "little")
    u32 = lambda at: int.from_bytes(bmp[at:at + 4], "little")
    offset, header, width = u32(10), u32(14), u32(18)
    height = int.from_bytes(bmp[22:26], "little", signed=True)
    if (u16(28), u32(30)) != (8, 0) or width != WIDTH or abs(height) != 48:
        raise AssertionError("the sheet is not an uncompressed 8-bit 320 x 48 BMP")
    palette = [(bmp[14 + header + 4 * i + 2], bmp[14 + header + 4 * i + 1],
                bmp[14 + header + 4 * i]) for i in range(256)
               if 14 + header + 4 * i + 4 <= offset]
    pitch = (width + 3) // 4 * 4
    rows = []
    for y in range(48):
        stored = 47 - y if height > 0 else y  # bottom-up unless the height is negative
        line = bmp[offset + stored * pitch:offset + stored * pitch + width]
        rows.append([palette[i] if i else None for i in line])
    return rows


def glyph_cell(code):
    index = code - 0x20 if code < 0x80 else code - 0xA0
    row = index // 40 + (0 if code < 0x80 else 3)
    return index % 40 * 8, row * 8


def score_row(sheet, n):
    """The 8 rows of the score for frame n, as the font would draw them."""
    rows = [[NAVY] * WIDTH for _ in range(8)]
    x0 = (n & 0x1FF) - 96
    for i, char in enumerate(f"SCORE {n}"):
        cx, cy = glyph_cell(ord(char))
        for dy in range(8):
            for dx in range(8):
                x = x0 + 8 * i + dx
                if 0 <= x < WIDTH and sheet[cy + dy][cx + dx] is not None:
                    rows[dy][x] = sheet[cy + dy][cx + dx]
    return rows


def close(d, window):
    """Sends what a window manager sends when the user closes the window."""
    message = protocol.event.ClientMessage(
        window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
        data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    d.flush()


class Window(unittest.TestCase):
    def test_opens_a_320_by_240_window(self):
        with Xvfb() as xvfb:
            demo = start_demo(xvfb)
            try:
                window = find_window(xvfb, demo)
                geometry = window.get_geometry()
                self.assertEqual((geometry.width, geometry.height), (WIDTH, HEIGHT))
                self.assertIsNone(demo.poll(), "the demo should keep running")
            finally:
                stop(demo)

    def test_wm_delete_window_ends_it_with_status_0(self):
        with Xvfb() as xvfb:
            demo = start_demo(xvfb)
            try:
                window = find_window(xvfb, demo)
                d = xvfb.display
                wm_delete = d.intern_atom("WM_DELETE_WINDOW")
                self.assertIn(wm_delete, window.get_wm_protocols() or [],
                              "the window does not take WM_DELETE_WINDOW")
                self.assertIsNone(demo.poll(), "the demo ended before it was closed")
                close(d, window)
                self.assertEqual(demo.wait(timeout=TIMEOUT_S), 0)
            finally:
                stop(demo)

    def test_a_close_after_a_moving_mouse_ends_it(self):
        # A mouse moving over the window for two seconds sends far more events
        # than SDL's queue holds (128) and than 75 frames a second would read
        # one at a time; the close that follows must still end the demo.
        with Xvfb() as xvfb:
            demo = start_demo(xvfb)
            try:
                window = find_window(xvfb, demo)
                d = xvfb.display
                origin = window.translate_coords(d.screen().root, 0, 0)
                left, top = -origin.x, -origin.y
                for i in range(MOTIONS):
                    xtest.fake_input(d, X.MotionNotify, x=left + 10 + i % 300,
                                     y=top + 20 + i % 200)
                    d.flush()
                    time.sleep(1 / MOTIONS_PER_S)
                self.assertIsNone(demo.poll(), "the demo ended before it was closed")
                close(d, window)
                self.assertEqual(demo.wait(timeout=TIMEOUT_S), 0)
            finally:
                stop(demo)

    def test_shows_the_headless_frame(self):
        expected = headless_frame(137)
        sheet = read_sheet(os.path.join(args.data, "jfont01.bmp"))
        still = [y for y in range(HEIGHT) if not SCORE_Y <= y < SCORE_Y + 8]
        with Xvfb() as xvfb:
            started = time.monotonic()
            demo = start_demo(xvfb)
            try:
                window = find_window(xvfb, demo)
                # The first present shows the surface before anything was
                # drawn, and the score enters from the left after about 0.7 s:
                # wait for a drawn frame whose score is in sight.
                deadline = time.monotonic() + TIMEOUT_S
                while True:
                    shown = window_pixels(window)
                    wrong = differences(shown, expected, still)
                    shown_row = [[shown[x, SCORE_Y + dy] for x in range(WIDTH)]
                                 for dy in range(8)]
                    in_sight = any(p != NAVY for row in shown_row for p in row)
                    if (not wrong and in_sight) or time.monotonic() > deadline:
                        break
                    time.sleep(0.05)
                self.assertEqual(wrong[:5], [], f"{len(wrong)} pixels differ from the "
                                 "headless frame outside the score row")
                self.assertTrue(in_sight, f"no score in sight within {TIMEOUT_S} s")
                # The score row is a live frame's: it must be the score of
                # some frame drawn since the demo started (at about 75 a second).
                frames = range(int((time.monotonic() - started) * 100) + 100)
                self.assertTrue(any(score_row(sheet, n) == shown_row for n in frames),
                                "the score row shows no frame's score")
            finally:
                stop(demo)


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--data", required=True)
    args, rest = parser.parse_known_args()
    args.demo, args.probe, args.data = map(os.path.abspath, (args.demo, args.probe, args.data))
    if not shutil.which("Xvfb"):
        print("skip: Xvfb is not installed (Debian package xvfb; scripts/packages.sh "
              "installs it for the tests)")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
