#!/usr/bin/python3
"""Write the benchmark's results table (bench/results.md) from its times and
its instruction counts.

Usage:
    bench/write_results.py TIMES.json COUNTS.txt [SDL2_TIMES.json SDL2_COUNTS.txt] OUT.md

TIMES.json is jfont_bench's --benchmark_out (repeated runs, aggregates).
COUNTS.txt has one line per case, "case few instructions many instructions":
the instructions callgrind counted for the whole process drawing the case
`few` and `many` times. Their difference over the extra draws is the cost of
one draw, free of start-up. The SDL2 pair, from jfont_sdl2_bench, adds the
section on SDL2's surfaces and its renderer.
"""

import json
import os
import subprocess
import sys
import time

FRAME_BUDGET_US = 426 / 32 * 1000  # 13.3125 ms
OURS = "jfont_print"
FRAME_CASES = ("demo_frame_draw", "demo_frame_present")
KANJI = "jfont_print_utf8_kanji"
KANJI_TTF = "ttf_kanji_each_frame"
LOAD = "load_kanji_sheet"
# The heading of the section that bench/break_survey.py writes.
SURVEY_HEADING = "## Line breaking on real paragraphs"

# Boxes, effects and scale, each against what it adds to, and the most it
# may take: (case, against, goal or None).
LAYOUT_CASES = [
    ("print_utf8_japanese", None, None),
    ("box_japanese", "print_utf8_japanese", 1.30),
    ("box_phrases", "box_japanese", 1.30),
    ("box_page", "box_japanese", 1.10),
    ("box_markup", "box_japanese", 1.10),
    ("box_kinsoku", "print_utf8_japanese", 1.30),
    ("japanese_scale_2_outline", None, None),
    ("thousand_kanji_scale_2_outline", "japanese_scale_2_outline", 1.20),
    ("print_outline", OURS, 2.2),
    ("print_shadow", OURS, None),
    ("keyed_blit_16", None, None),
    ("print_scale_2", "keyed_blit_16", 1.2),
    ("keyed_blit_32", None, None),
    ("print_scale_4", "keyed_blit_32", 1.2),
]
LAYOUT_GOALS = {
    "box_japanese": "A box of Japanese text (kinsoku and all) against sdl_jfont_print_utf8 of its lines",
    "box_phrases": "The same box with JFONT_WRAP_PHRASES against without",
    "box_page": "The same box as a page typed out to its end (sdl_jfont_box_page_utf8) against the box drawn whole",
    "box_markup": "The same box with three words coloured by JFONT_MARKUP against the text without markup",
    "box_kinsoku": "A box where kinsoku pushes characters down against sdl_jfont_print_utf8 of the text",
    "thousand_kanji_scale_2_outline": "1,000 distinct kanji at scale 2, outlined, against the 160 of the elder's text so drawn (no cliff)",
    "print_outline": "An outlined glyph against a plain one",
    "print_scale_2": "A glyph at scale 2 against one blit of a colour-keyed 16 × 16 cell",
    "print_scale_4": "A glyph at scale 4 against one blit of a colour-keyed 32 × 32 cell",
}
# Glyphs written in place against the hand-written limits (bench/direct_cases.cpp)
# and against SDL_ttf's cached lines: case, against, bound.
DIRECT_GOALS = [
    (OURS, "mask_write", 1.3),
    ("jfont_print_16", "mask_write_16", 1.5),
    (OURS, "ttf_cached", 0.5),
    ("print_scale_2", "mask_write_scale_2", 1.5),
    ("print_outline", "mask_write_outline", 1.5),
]
DIRECT_GOAL_NAMES = {
    (OURS, "mask_write"): "Our glyph against a hand-written 64-bit mask write on 32 bits",
    ("jfont_print_16", "mask_write_16"): "Our glyph against the same hand-written write on 16 bits (RGB565)",
    (OURS, "ttf_cached"): "Our glyph against SDL_ttf's cached lines",
    ("print_scale_2", "mask_write_scale_2"): "A glyph at scale 2 against a hand-written mask write at scale 2",
    ("print_outline", "mask_write_outline"): "An outlined glyph against hand-written mask writes of its outline and glyph",
}
# Fonts from files (bench/file_cases.cpp): each case, what it is set
# against, and the bound, at most for our glyphs against the hand-written
# writes, and for SDL_ttf's against ours, "ahead": SDL_ttf takes longer.
FILE_CASES = [
    ("file_draw_12", "file_mask_12", 1.5),
    ("file_mask_12", None, None),
    ("file_draw_16", "file_mask_16", 1.5),
    ("file_mask_16", None, None),
    ("dotgothic_draw", None, None),
    ("dotgothic_ttf_cached", "dotgothic_draw", "ahead"),
    ("dotgothic_ttf_each_frame", "dotgothic_draw", "ahead"),
]
FILE_GOALS = {
    "file_draw_12": "A 12 px kanji of shnmk12.pcf.gz against a hand-written write of its bitmap",
    "file_draw_16": "A 16 px kanji of shnmk16.pcf.gz against a hand-written write of its bitmap",
    "dotgothic_ttf_cached": "SDL_ttf's lines of DotGothic16 at 16 px, rendered once, then blitted, against ours",
    "dotgothic_ttf_each_frame": "SDL_ttf rendering the same lines each frame against ours",
}
OPEN = "open_shnmk16"
OPEN_MS, OPEN_PER_PACKED = 10, 2
PACKAGES = [  # the libraries measured, as Debian names them
    ("SDL 1.2 compatibility layer", "libsdl1.2-compat"),
    ("SDL2", "libsdl2-2.0-0"),
    ("SDL_gfx", "libsdl-gfx1.2-5"),
    ("SDL_ttf", "libsdl-ttf2.0-0"),
    ("Google Benchmark", "libbenchmark-dev"),
    ("FreeType", "libfreetype6"),
    ("Shinonome fonts", "xfonts-shinonome"),
    ("DotGothic16", "fonts-dotgothic16"),
]


def read_times(path):
    """case -> {per_glyph (s), cv (fraction), glyphs, label, heap (bytes, if
    the case reports it)}, from medians."""
    with open(path) as f:
        data = json.load(f)
    cases = {}
    for run in data["benchmarks"]:
        if run.get("error_occurred") or "per_glyph" not in run:
            continue
        name = run["run_name"].removesuffix("/real_time")  # a case timed in real time
        # In the order the cases were registered, however their runs interleaved.
        entry = cases.setdefault(name, {"order": run.get("family_index", len(cases))})
        entry["label"] = run.get("label", "")
        kind = run.get("aggregate_name") if run["run_type"] == "aggregate" else "single"
        if kind == "median" or (kind == "single" and "per_glyph" not in entry):
            entry["per_glyph"] = run["per_glyph"]
            entry["glyphs"] = int(run["glyphs"])
            if "heap_bytes" in run:
                entry["heap"] = int(run["heap_bytes"])
            if "packed_bytes" in run:
                entry["packed"] = int(run["packed_bytes"])
        elif kind == "cv":
            entry["cv"] = run["per_glyph"]
    return cases


def read_counts(path):
    """case -> instructions per draw."""
    counts = {}
    with open(path) as f:
        for line in f:
            name, few, ir_few, many, ir_many = line.split()
            counts[name] = (int(ir_many) - int(ir_few)) / (int(many) - int(few))
    return counts


def in_case_order(times, counts):
    """The timed cases in the benchmark's own order, which the counts keep
    (the times come interleaved at random)."""
    order = list(counts)
    return sorted(times, key=lambda n: (order.index(n) if n in order else len(order),
                                        times[n]["order"]))


def version(package):
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                         capture_output=True, text=True, check=False).stdout
    return out.strip() or "?"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def fmt(value, digits=0):
    return f"{value:,.{digits}f}"


def goal(what, t, i, bound, at_most=True, why_no_instructions=None):
    """A goal's line: both measures, each held or missed; or time alone, and
    why instructions say nothing of it."""
    def verdict(v):
        held = v <= bound if at_most else v >= bound
        return "held" if held else "missed"
    kind = "at most" if at_most else "at least"
    if why_no_instructions:
        return (f"- {what}: {t:.2f} times in time ({verdict(t)}); not in instructions, "
                f"{why_no_instructions}; goal: {kind} {bound:g}.")
    return (f"- {what}: {t:.2f} times in time ({verdict(t)}), {i:.2f} times in instructions "
            f"({verdict(i)}); goal: {kind} {bound:g}.")


def ahead(what, t, i):
    """A goal's line where the peer's figures over ours must be above 1."""
    def verdict(v):
        return "held" if v > 1 else "missed"
    return (f"- {what}: {t:.2f} times in time ({verdict(t)}), {i:.2f} times in instructions "
            f"({verdict(i)}); goal: ahead of SDL_ttf (above 1).")


def file_section(times, counts):
    """The lines on fonts from files: the table, opening the 16 pixel font,
    and the goals."""
    def ns(name):
        return times[name]["per_glyph"] * 1e9

    def ir(name):
        return counts[name] / times[name]["glyphs"] if name in counts else None

    lines = []
    cases = [(n, a, b) for n, a, b in FILE_CASES if n in times]
    if cases:
        lines += [
            "",
            "Fonts from files: the same 160 kanji and kana in 8 lines of 20, drawn by",
            "`sdl_jfont_draw` from Shinonome's 12 and 16 pixel PCF fonts (gzip-compressed,",
            "JIS X 0208), each against a hand-written write of the same glyphs' bitmaps",
            "(read through FreeType, placed by its metrics, a branch a bit), checked to be",
            "the same pixels; and from DotGothic16 at 16 pixels, opened through the",
            "library's FreeType, against SDL_ttf drawing the same lines of it (solid),",
            "whose hinting inks a few pixels otherwise (the same count of pixels, five",
            "in six of them the same):",
            "",
            "| case | what it draws | ns / glyph | spread | against | × that | instructions / glyph | × that |",
            "|---|---|--:|--:|---|--:|--:|--:|",
        ]
        for name, against, _ in cases:
            i = ir(name)
            t_ratio = f"{ns(name) / ns(against):.2f}" if against in times else "–"
            i_ratio = f"{i / ir(against):.2f}" if against in times and i and ir(against) else "–"
            lines.append(
                f"| `{name}` | {times[name]['label']} | {fmt(ns(name), 1)} "
                f"| {fmt(times[name].get('cv', 0) * 100, 1)} % | {f'`{against}`' if against else '–'} "
                f"| {t_ratio} | {fmt(i) if i else '–'} | {i_ratio} |")
    if OPEN in times:
        o = times[OPEN]
        heap, packed = o.get("heap"), o.get("packed")
        lines += [
            "",
            "Opening shnmk16.pcf.gz (`sdl_jfont_open`, 6,879 glyphs of 16 × 16, the last one",
            "closed first), and the heap the opened font keeps against its bitmaps packed",
            "(the sum over its glyphs of ceil(w / 8) × h, from FreeType):",
            "",
            "| time | spread | instructions | heap the font keeps | bitmaps packed | × packed |",
            "|--:|--:|--:|--:|--:|--:|",
            f"| {fmt(o['per_glyph'] * 1e3, 2)} ms | {fmt(o.get('cv', 0) * 100, 1)} % "
            f"| {fmt(counts[OPEN]) if OPEN in counts else '–'} "
            f"| {fmt(heap) + ' bytes' if heap is not None else '–'} "
            f"| {fmt(packed) + ' bytes' if packed else '–'} "
            f"| {f'{heap / packed:.2f}' if heap is not None and packed else '–'} |",
        ]
    goals = []
    for name, against, bound in cases:
        if against not in times or not ir(name) or not ir(against):
            continue
        t, i = ns(name) / ns(against), ir(name) / ir(against)
        goals.append(ahead(FILE_GOALS[name], t, i) if bound == "ahead"
                     else goal(FILE_GOALS[name], t, i, bound))
    if OPEN in times:
        ms = times[OPEN]["per_glyph"] * 1e3
        goals.append(f"- Opening shnmk16.pcf.gz: {fmt(ms, 2)} ms "
                     f"({'held' if ms <= OPEN_MS else 'missed'}; goal: at most {OPEN_MS} ms).")
        heap, packed = times[OPEN].get("heap"), times[OPEN].get("packed")
        if heap is not None and packed:
            r = heap / packed
            goals.append(f"- The heap that the opened shnmk16.pcf.gz keeps: {fmt(heap)} bytes, "
                         f"{r:.2f} times its bitmaps packed ({fmt(packed)} bytes) "
                         f"({'held' if r <= OPEN_PER_PACKED else 'missed'}; goal: at most "
                         f"{OPEN_PER_PACKED}).")
    return lines, goals


# Instructions a draw, counted the same way on the commit before the one
# pipeline (the library's state in one place, decode and layout once), with
# the same cases: case instructions.
BEFORE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "before_one_pipeline.txt")


def before_section(times, counts, path, title):
    if not os.path.exists(path):
        return []
    before = {}
    with open(path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, value = line.split()
                before[name] = float(value)
    lines = ["", title, "",
             "| case | instructions / glyph before | now | × before |", "|---|--:|--:|--:|"]
    for name in in_case_order(times, counts):
        if name in before and name in counts:
            g = times[name]["glyphs"]
            lines.append(f"| `{name}` | {fmt(before[name] / g)} | {fmt(counts[name] / g)} "
                         f"| {counts[name] / before[name]:.2f} |")
    return lines


def sdl2_section(times, counts, sdl1_times, sdl1_counts):
    """The lines on SDL2: its surfaces beside SDL 1.2's, and the renderer."""
    def ns(name):
        return times[name]["per_glyph"] * 1e9

    def ir(name):
        return counts[name] / times[name]["glyphs"] if name in counts else None

    lines = [
        "",
        "## Against SDL2",
        "",
        "The same list, and the same kanji, drawn by the library built against SDL2",
        "(`-DJFONT_SDL=2`): on an SDL2 surface of the demo's size (320 × 240,",
        "XRGB8888), and through SDL2's software renderer on that surface",
        "(`SDL_CreateSoftwareRenderer`), every case checked to draw the same pixels",
        "as its surface function. The floors: one `SDL_UpperBlit`, or one",
        "`SDL_RenderCopy` of an 8 × 8 region of a texture made as the library makes",
        "its own, a glyph; each renderer case ends with `SDL_RenderFlush`. The `gl_`",
        "cases draw 1,600 glyphs, one call a line of 40, through SDL2's OpenGL renderer",
        "on a window of Xvfb (Mesa's llvmpipe), in the library's lists of triangles or",
        "one copy a glyph, checked to draw the same pixels either way; each ends by",
        "reading a pixel back, and is timed in real time, to the last pixel drawn.",
        "",
        "| case | what it draws | ns / glyph | spread | instructions / glyph |",
        "|---|---|--:|--:|--:|",
    ]
    for name in in_case_order(times, counts):
        if times[name]["glyphs"] == 1:
            continue
        i = ir(name)
        lines.append(
            f"| `{name}` | {times[name]['label']} | {fmt(ns(name), 1)} "
            f"| {fmt(times[name].get('cv', 0) * 100, 1)} % | {fmt(i) if i else '–'} |")
    first = "render_first_kanji"
    if first in times:
        lines += ["", f"The first kanji that a renderer draws makes the full-width sheet's "
                  f"texture (752 × 752, ARGB8888: 2,262,016 bytes on the renderer): "
                  f"{fmt(times[first]['per_glyph'] * 1e3, 2)} ms, "
                  f"{fmt(counts[first]) if first in counts else '–'} instructions."]

    lines += ["", "Goals and comparisons on SDL2:", ""]
    if "sdl2_print" in times and OURS in sdl1_times and ir("sdl2_print"):
        t = ns("sdl2_print") / (sdl1_times[OURS]["per_glyph"] * 1e9)
        i = ir("sdl2_print") / (sdl1_counts[OURS] / sdl1_times[OURS]["glyphs"])
        lines.append(f"- `sdl_jfont_print` per glyph on an SDL2 surface against SDL 1.2's "
                     f"through the compatibility layer: {t:.2f} times the time, "
                     f"{i:.2f} times the instructions.")
    if "sdl2_print" in times and "sdl2_blit_floor" in times and ir("sdl2_blit_floor"):
        lines.append(f"- On SDL2 surfaces, above the bare blit loop: "
                     f"{(ns('sdl2_print') / ns('sdl2_blit_floor') - 1) * 100:+.1f} % in time, "
                     f"{(ir('sdl2_print') / ir('sdl2_blit_floor') - 1) * 100:+.1f} % "
                     "in instructions.")
    for ours, floor, what in (("render_print", "render_copy_floor", "the renderer"),
                              ("render_print_colour", "render_copy_floor_colour",
                               "the renderer in colour")):
        if ours in times and floor in times and ir(ours) and ir(floor):
            lines.append(f"- {what[0].upper() + what[1:]} per glyph against one "
                         f"`SDL_RenderCopy` of an 8 × 8 texture region: "
                         f"{ir(ours) / ir(floor):.2f} times the instructions, "
                         f"{ns(ours) / ns(floor):.2f} times the time (goal: at most 1.15).")
    if "render_mprint_scale_2" in times and "render_copy_floor_scale_2" in times:
        ours, floor = "render_mprint_scale_2", "render_copy_floor_scale_2"
        if ir(ours) and ir(floor):
            lines.append(f"- The renderer at scale 2 against one `SDL_RenderCopy` of an 8 × 8 "
                         f"region to 16 × 16: {ir(ours) / ir(floor):.2f} times the "
                         f"instructions, {ns(ours) / ns(floor):.2f} times the time.")
    for name, against, what in (
            ("render_box_page", "render_box_japanese",
             "A page typed out to its end through the renderer against the box drawn whole"),
            ("sdl2_box_markup", "sdl2_box_japanese",
             "Three words coloured by markup on an SDL2 surface against the text without"),
            ("render_box_markup", "render_box_japanese",
             "Three words coloured by markup through the renderer against the text without")):
        if name in times and against in times and ir(name) and ir(against):
            lines.append(goal(what, ns(name) / ns(against), ir(name) / ir(against), 1.10))
    if "gl_print" in times and "gl_print_copies" in times:
        lines.append(goal(f"{times['gl_print']['glyphs']:,} glyphs through SDL2's OpenGL "
                          "renderer (Mesa's llvmpipe on Xvfb, real time to the last pixel): "
                          "one copy a glyph against the library's lists of triangles",
                          ns("gl_print_copies") / ns("gl_print"), None, 1.5, at_most=False,
                          why_no_instructions="which count the CPU's work and not the GL "
                          "driver's, on threads of its own"))
    if "render_print_outline" in times and "render_print" in times and ir("render_print_outline"):
        lines.append(f"- An outlined glyph through the renderer against a plain one: "
                     f"{ir('render_print_outline') / ir('render_print'):.2f} times the "
                     f"instructions, {ns('render_print_outline') / ns('render_print'):.2f} "
                     "times the time: the outline is one copy more, colour-modulated, which "
                     "SDL2's software renderer draws on its general path (see "
                     "`render_copy_floor_colour`).")
    return lines


README = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "README.md")
BEGIN, END = "<!-- figures: made by bench/write_results.py -->", "<!-- figures end -->"


def readme_figures(times, counts, times2, counts2):
    """The README's performance tables and their figures, from this run."""
    def ns(name, t=times):
        return t[name]["per_glyph"] * 1e9

    def ir(name, t=times, c=counts):
        return c[name] / t[name]["glyphs"] if name in c and name in t else float("nan")

    def row(label, name, base=OURS):
        return (f"| {label} | {fmt(ns(name), 1)} | {fmt(ir(name))} | "
                f"{ir(name) / ir(base):.2f} |")

    out = ["| what draws the glyphs | ns / glyph | instructions / glyph | × ours |",
           "|---|--:|--:|--:|"]
    for label, name in (("`sdl_jfont_print`", OURS), ("`sdl_jfont_mprint`", "jfont_mprint"),
                        ("one `SDL_UpperBlit` a glyph, nothing else", "blit_floor"),
                        ("a hand-written 8 × 8 colour-keyed copy", "direct_copy"),
                        ("a hand-written write of each cell's 64-bit ink mask", "mask_write"),
                        ("`sdl_jfont_print` on a 16-bit (RGB565) surface", "jfont_print_16"),
                        ("the hand-written mask write on that surface", "mask_write_16"),
                        ("SDL_gfx `stringRGBA`", "gfx_stringRGBA"),
                        ("SDL_ttf, rendered and blitted each frame", "ttf_render_each_frame"),
                        ("SDL_ttf, rendered once, then blitted", "ttf_cached"),
                        ("`sdl_jfont_print`, the sheet as a 32-bit BMP", "jfont_print_bmp32"),
                        ("`sdl_jfont_print_utf8`, kanji and kana", KANJI),
                        ("SDL_ttf, the same kanji rendered and blitted each frame", KANJI_TTF)):
        if name in times:
            out.append(row(label, name))
    frame = times.get("demo_frame_draw")
    if frame and "blit_floor" in times and "gfx_stringRGBA" in times and KANJI_TTF in times:
        us = frame["per_glyph"] * frame["glyphs"] * 1e6
        against_blit = ir(OURS) / ir("blit_floor")
        blit_words = (f"adds {(against_blit - 1) * 100:.0f} % in instructions to the bare blit "
                      "beneath it" if against_blit >= 1 else
                      f"costs {1 / against_blit:.1f} times fewer instructions than one bare blit "
                      "a glyph, writing its glyphs into the pixels itself,")
        out += ["",
                f"jfont {blit_words} and costs {ir('gfx_stringRGBA') / ir(OURS):.1f} times "
                f"fewer than SDL_gfx ({ns('gfx_stringRGBA') / ns(OURS):.1f} times less time). "
                f"Kanji cost {ir(KANJI) / ir(OURS):.2f} times the instructions of a byte glyph "
                f"(the UTF-8 decoding and the lookup), and {ir(KANJI_TTF) / ir(KANJI):.1f} times "
                f"fewer than SDL_ttf drawing the same text each frame "
                f"({ns(KANJI_TTF) / ns(KANJI):.1f} times less time). A whole demo frame (clear "
                f"and {frame['glyphs']} glyphs) takes {fmt(counts['demo_frame_draw'])} "
                f"instructions, here {fmt(us)} µs, {us / FRAME_BUDGET_US * 100:.2f} % of a frame."]
    out += ["", "Boxes, effects and scale, each against what it adds to:", "",
            "| what draws the glyphs | ns / glyph | instructions / glyph | against | "
            "× that (time, instructions) | goal |", "|---|--:|--:|---|--:|--:|"]
    for label, name, against, what, bound in (
            ("`sdl_jfont_box_utf8`, kanji and kana 40 cells wide", "box_japanese",
             "print_utf8_japanese", "`sdl_jfont_print_utf8` of its lines", "≤ 1.30"),
            ("the same box with `JFONT_WRAP_PHRASES`", "box_phrases", "box_japanese",
             "the box without it", "≤ 1.30"),
            ("the same box as a page typed out to its end", "box_page", "box_japanese",
             "the box drawn whole", "≤ 1.10"),
            ("the same box, three words coloured by `JFONT_MARKUP`", "box_markup", "box_japanese",
             "the text without markup", "≤ 1.10"),
            ("a box 39 cells wide, kinsoku pushing characters down", "box_kinsoku",
             "print_utf8_japanese", "`sdl_jfont_print_utf8` of the text", "≤ 1.30"),
            ("1,000 distinct kanji at scale 2, outlined", "thousand_kanji_scale_2_outline",
             "japanese_scale_2_outline", "the elder's 160 characters so drawn", "≤ 1.20"),
            ("`sdl_jfont_print`", OURS, "mask_write", "a hand-written 64-bit mask write",
             "≤ 1.3"),
            ("`sdl_jfont_print` on 16 bits", "jfont_print_16", "mask_write_16",
             "the same write on 16 bits", "≤ 1.5"),
            ("`sdl_jfont_print`", OURS, "ttf_cached", "SDL_ttf's lines rendered once, then blitted",
             "≤ 0.5 (instructions)"),
            ("`sdl_jfont_print` with an outline", "print_outline", OURS, "`sdl_jfont_print`",
             "≤ 2.2"),
            ("`sdl_jfont_print` with an outline", "print_outline", "mask_write_outline",
             "hand-written mask writes of outline and glyph", "≤ 1.5"),
            ("`sdl_jfont_print` with a shadow", "print_shadow", OURS, "`sdl_jfont_print`", ""),
            ("`sdl_jfont_mprint` at scale 2", "print_scale_2", "keyed_blit_16",
             "one blit of a keyed 16 × 16 cell", "≤ 1.2"),
            ("`sdl_jfont_mprint` at scale 2", "print_scale_2", "mask_write_scale_2",
             "a hand-written mask write at scale 2", "≤ 1.5"),
            ("`sdl_jfont_mprint` at scale 4", "print_scale_4", "keyed_blit_32",
             "one blit of a keyed 32 × 32 cell", "≤ 1.2")):
        if name in times and against in times:
            out.append(f"| {label} | {fmt(ns(name), 1)} | {fmt(ir(name))} | {what} | "
                       f"{ns(name) / ns(against):.2f}, {ir(name) / ir(against):.2f} | {bound} |")
    if any(name in times for name, _, _ in FILE_CASES) or OPEN in times:
        out += ["", "Fonts from files: 160 kanji and kana in 8 lines of 20 from Shinonome's PCF fonts, "
                "each against a hand-written write of the same bitmaps, and from DotGothic16 at 16 px "
                "through FreeType, against SDL_ttf drawing the same lines of it:", "",
                "| what draws the glyphs | ns / glyph | instructions / glyph | against | "
                "× that (time, instructions) | goal |", "|---|--:|--:|---|--:|--:|"]
        for label, name, against, what, bound in (
                ("`sdl_jfont_draw`, shnmk12.pcf.gz", "file_draw_12", "file_mask_12",
                 "a hand-written write of its bitmaps", "≤ 1.5 (instructions)"),
                ("`sdl_jfont_draw`, shnmk16.pcf.gz", "file_draw_16", "file_mask_16",
                 "a hand-written write of its bitmaps", "≤ 1.5 (instructions)"),
                ("SDL_ttf, DotGothic16 at 16 px, rendered once, then blitted",
                 "dotgothic_ttf_cached", "dotgothic_draw", "`sdl_jfont_draw` of the font",
                 "> 1 (ahead of SDL_ttf)"),
                ("SDL_ttf, DotGothic16 at 16 px, rendered and blitted each frame",
                 "dotgothic_ttf_each_frame", "dotgothic_draw", "`sdl_jfont_draw` of the font",
                 "> 1 (ahead of SDL_ttf)")):
            if name in times and against in times:
                out.append(f"| {label} | {fmt(ns(name), 1)} | {fmt(ir(name))} | {what} | "
                           f"{ns(name) / ns(against):.2f}, {ir(name) / ir(against):.2f} | {bound} |")
        if OPEN in times:
            o = times[OPEN]
            heap, packed = o.get("heap"), o.get("packed")
            kept = (f", and keeps {fmt(heap)} bytes of heap, {heap / packed:.2f} times its "
                    f"bitmaps packed ({fmt(packed)} bytes; goal: at most {OPEN_PER_PACKED})"
                    if heap is not None and packed else "")
            out += ["", f"Opening shnmk16.pcf.gz (6,879 glyphs) takes "
                    f"{fmt(o['per_glyph'] * 1e3, 2)} ms (goal: at most {OPEN_MS} ms){kept}."]
    if times2:
        def ns2(name):
            return ns(name, times2)

        def ir2(name):
            return ir(name, times2, counts2)

        out += ["", "Against SDL2 (`-DJFONT_SDL=2`, the section \"Against SDL2\" of the results), "
                "on an SDL2 surface of the demo's size and through SDL2's software renderer on it, "
                "each case drawing the pixels of its surface form:", "",
                "| what draws the glyphs | ns / glyph | instructions / glyph | against | "
                "× that (time, instructions) | goal |", "|---|--:|--:|---|--:|--:|"]
        if "sdl2_print" in times2 and OURS in times:
            out.append(f"| `sdl_jfont_print` on an SDL2 surface | {fmt(ns2('sdl2_print'), 1)} | "
                       f"{fmt(ir2('sdl2_print'))} | `sdl_jfont_print` on SDL 1.2 | "
                       f"{ns2('sdl2_print') / ns(OURS):.2f}, {ir2('sdl2_print') / ir(OURS):.2f} | |")
        for label, name, against, what, bound in (
                ("`sdl_jfont_render_print`", "render_print", "render_copy_floor",
                 "one `SDL_RenderCopy` of an 8 × 8 texture region", "≤ 1.15"),
                ("`sdl_jfont_render_print` in colour", "render_print_colour",
                 "render_copy_floor_colour", "the same, colour-modulated", "≤ 1.15"),
                ("`sdl_jfont_render_mprint` at scale 2", "render_mprint_scale_2",
                 "render_copy_floor_scale_2", "one `SDL_RenderCopy`, 8 × 8 to 16 × 16", ""),
                ("`sdl_jfont_render_print` with an outline", "render_print_outline",
                 "render_print", "`sdl_jfont_render_print`", "")):
            if name in times2 and against in times2:
                out.append(f"| {label} | {fmt(ns2(name), 1)} | {fmt(ir2(name))} | {what} | "
                           f"{ns2(name) / ns2(against):.2f}, {ir2(name) / ir2(against):.2f} | "
                           f"{bound} |")
        if "gl_print" in times2 and "gl_print_copies" in times2:
            out.append(f"| `sdl_jfont_render_print` through SDL2's OpenGL renderer, in lists of "
                       f"triangles | {fmt(ns2('gl_print'), 1)} | – | one copy a glyph there | "
                       f"{ns2('gl_print') / ns2('gl_print_copies'):.2f}, – | ≤ 0.67 (1.5 × "
                       "faster) |")
    return out


def write_readme(figures):
    """Puts the figures between the README's markers, where they stand."""
    if not os.path.exists(README):
        return
    with open(README) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        return
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(README, "w") as f:
        f.write(head + BEGIN + "\n" + "\n".join(figures) + "\n" + END + tail)


def main():
    if len(sys.argv) not in (4, 6):
        sys.exit(__doc__)
    times = read_times(sys.argv[1])
    counts = read_counts(sys.argv[2])
    names = in_case_order(times, counts)
    if OURS not in times or OURS not in counts:
        sys.exit(f"write_results: no figures for {OURS}")

    def ns(name):
        return times[name]["per_glyph"] * 1e9

    def ir(name):
        return counts[name] / times[name]["glyphs"] if name in counts else None

    lines = [
        "# Benchmark results",
        "",
        "Written by `scripts/bench`; rerun it to refresh. Each case draws the demo's",
        "155-glyph character list in four lines onto the demo's 320 × 240 × 32",
        "display surface (headless, SDL's dummy video driver); the `kanji` cases",
        "draw four lines of 40 kanji and kana from the full-width sheet instead,",
        "160 characters, and SDL_ttf draws the same text, checked to be the same",
        "pixels. Time: median of the repeated runs, CPU time, with its spread",
        "(coefficient of variation). Instructions: counted by callgrind, the same",
        "on any run of the same build.",
        "",
        f"Measured {time.strftime('%Y-%m-%d')} on {cpu_model()}, {os.cpu_count()} cores, "
        "release build; " + ", ".join(f"{what} {version(p)}" for what, p in PACKAGES) + ".",
        "",
        "| case | what it draws | ns / glyph | spread | × ours | instructions / glyph | × ours |",
        "|---|---|--:|--:|--:|--:|--:|",
    ]
    layout_names = {name for name, _, _ in LAYOUT_CASES}
    file_names = {name for name, _, _ in FILE_CASES} | {OPEN}
    for name in names:
        if name in FRAME_CASES or name == LOAD or name in layout_names or name in file_names:
            continue
        i = ir(name)
        lines.append(
            f"| `{name}` | {times[name]['label']} | {fmt(ns(name), 1)} "
            f"| {fmt(times[name].get('cv', 0) * 100, 1)} % | {ns(name) / ns(OURS):.2f} "
            f"| {fmt(i) if i else '–'} | {f'{i / ir(OURS):.2f}' if i else '–'} |")

    frames = [n for n in names if n in FRAME_CASES]
    if frames:
        lines += [
            "",
            f"Whole demo frames ({times[frames[0]]['glyphs']} glyphs), against the "
            "13.3125 ms frame:",
            "",
            "| case | what it does | µs / frame | % of the frame | instructions / frame |",
            "|---|---|--:|--:|--:|",
        ]
        for name in frames:
            us = times[name]["per_glyph"] * times[name]["glyphs"] * 1e6
            lines.append(
                f"| `{name}` | {times[name]['label']} | {fmt(us, 1)} "
                f"| {us / FRAME_BUDGET_US * 100:.2f} % "
                f"| {fmt(counts[name]) if name in counts else '–'} |")

    if LOAD in times:
        heap = times[LOAD].get("heap")
        lines += [
            "",
            "Loading the full-width sheet (`sdl_jfont_load_kanji`, the last one freed first):",
            "",
            "| time | instructions | heap the loaded sheet keeps |",
            "|--:|--:|--:|",
            f"| {fmt(times[LOAD]['per_glyph'] * 1e3, 2)} ms "
            f"| {fmt(counts[LOAD]) if LOAD in counts else '–'} "
            f"| {fmt(heap) + ' bytes' if heap is not None else '–'} |",
        ]

    layout = [(n, a, g) for n, a, g in LAYOUT_CASES if n in times]
    if layout:
        lines += [
            "",
            "Boxes, effects and scale, each against what it adds to (the Japanese text of",
            "kanji and kana from the full-width sheet; the scaled glyphs against one blit",
            "a glyph from a sheet already that large):",
            "",
            "| case | what it draws | ns / glyph | spread | against | × that | instructions / glyph | × that |",
            "|---|---|--:|--:|---|--:|--:|--:|",
        ]
        for name, against, _ in layout:
            i = ir(name)
            t_ratio = f"{ns(name) / ns(against):.2f}" if against in times else "–"
            i_ratio = f"{i / ir(against):.2f}" if against in times and i and ir(against) else "–"
            lines.append(
                f"| `{name}` | {times[name]['label']} | {fmt(ns(name), 1)} "
                f"| {fmt(times[name].get('cv', 0) * 100, 1)} % | {f'`{against}`' if against else '–'} "
                f"| {t_ratio} | {fmt(i) if i else '–'} | {i_ratio} |")

    file_lines, file_goals = file_section(times, counts)
    lines += file_lines

    lines += ["", "Goals:", ""]
    if "blit_floor" in times:
        lines.append(goal("Our glyph against the bare blit loop's", ns(OURS) / ns("blit_floor"),
                          ir(OURS) / ir("blit_floor"), 1.10))
    if "gfx_stringRGBA" in times:
        lines.append(goal("SDL_gfx's stringRGBA against us", ns("gfx_stringRGBA") / ns(OURS),
                          ir("gfx_stringRGBA") / ir(OURS), 5, at_most=False))
    for name, against, bound in DIRECT_GOALS:
        if name in times and against in times and ir(name) and ir(against):
            lines.append(goal(DIRECT_GOAL_NAMES[(name, against)], ns(name) / ns(against),
                              ir(name) / ir(against), bound))
    if "demo_frame_draw" in times:
        us = times["demo_frame_draw"]["per_glyph"] * times["demo_frame_draw"]["glyphs"] * 1e6
        share = us / FRAME_BUDGET_US * 100
        lines.append(f"- Drawing a whole demo frame (clear and text): {fmt(us, 1)} µs, "
                     f"{share:.2f} % of the frame ({'held' if share < 1 else 'missed'}; "
                     "goal: under 1 %).")

    if KANJI in times and ir(KANJI):
        lines.append(goal("Kanji through `sdl_jfont_print_utf8` against the byte path, per glyph",
                          ns(KANJI) / ns(OURS), ir(KANJI) / ir(OURS), 1.15))
    if KANJI in times and KANJI_TTF in times and ir(KANJI_TTF):
        lines.append(goal("SDL_ttf rendering the same kanji each frame against us",
                          ns(KANJI_TTF) / ns(KANJI), ir(KANJI_TTF) / ir(KANJI), 2.5, at_most=False))

    for name, against, bound in layout:
        if bound is None or against not in times:
            continue
        lines.append(goal(LAYOUT_GOALS[name], ns(name) / ns(against),
                          ir(name) / ir(against) if ir(name) and ir(against) else float("nan"),
                          bound))
    lines += file_goals
    lines += before_section(times, counts, BEFORE, "Before the one pipeline (SDL 1.2), "
                            "the same cases counted on the commit before it:")

    times2 = counts2 = None
    if len(sys.argv) == 6:
        times2, counts2 = read_times(sys.argv[3]), read_counts(sys.argv[4])
        lines += sdl2_section(times2, counts2, times, counts)
        lines += before_section(times2, counts2, BEFORE.replace(".txt", "_sdl2.txt"),
                                "Before the one pipeline (SDL2), the same cases counted on the "
                                "commit before it:")
    write_readme(readme_figures(times, counts, times2, counts2))

    # The line breaking survey (scripts/bench-breaks) keeps its own section.
    try:
        with open(sys.argv[-1], encoding="utf-8") as f:
            old = f.read()
    except FileNotFoundError:
        old = ""
    at = old.find(SURVEY_HEADING)
    if at >= 0:
        end = old.find("\n## ", at + 1)
        lines += ["", old[at:end if end >= 0 else len(old)].rstrip("\n")]

    with open(sys.argv[-1], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
