#!/usr/bin/python3
"""Write what Unicode's data says of every character's line breaking, as a
C++ header for tests/line_break_test.cpp.

Usage: tests/break_classes.py UNICODE_DIR OUT.h

UNICODE_DIR holds Unicode's LineBreak.txt, EastAsianWidth.txt, Blocks.txt
and UnicodeData.txt (Debian's unicode-data puts them in /usr/share/unicode).

Japanese text, between whose characters a line may break, is what Unicode
gives a wide or full-width East Asian Width (W, F, and H for the half-width
forms), or the line breaking classes ID and CJ, or AI, which UAX #14
resolves to ID in East Asian text, where the width is ambiguous (A) or in
the CJK blocks; and the symbol blocks from Superscripts
and Subscripts to Miscellaneous Symbols and Arrows, and the Yijing hexagrams
among the CJK blocks, which Japanese type sets solid although Unicode gives
most of them a narrow width. Western text is
the rest: the alphabets before U+1100 however wide East Asian fonts set
them, General Punctuation (its quotes, apostrophes and dashes belong to the
words around them), Hangul syllables and jamo (Korean is broken at spaces),
and Yi, the vertical and small form variants and the Specials, which
Japanese text does not use. Only the Basic Multilingual Plane and the
ideographic planes are checked, and only assigned characters.

Each class of the table may hold only what Unicode's line breaking classes
(and, for full-width letters, digits and unit signs, the characters' names)
allow it; and some classes must hold every character that Unicode puts
there: CJ (small kana and the prolonged sound mark), IN and B2 (leaders and
dashes), and the full-width digits and Latin letters.
"""

import sys

# Unicode's line breaking classes that each of the table's classes admits.
ALLOWED_LB = {
    "space": {"SP", "BA", "ZW"},
    "line_feed": {"LF"},
    "digit": {"NU"},
    "opening": {"OP", "QU"},
    "closing": {"CL", "CP", "QU"},
    "hyphen": {"BA", "NS"},
    "dividing": {"EX", "NS"},
    "middle_dot": {"NS", "IS"},
    "full_stop": {"CL", "IS"},
    "comma": {"CL", "IS"},
    "inseparable": {"IN", "B2"},
    "iteration": {"NS"},
    "prolonged": {"CJ"},
    "small_kana": {"CJ"},
    "sound_mark": {"NS", "CM"},
    "prefix": {"PR"},
    "postfix": {"PO"},
}

# Characters a class admits by what they are rather than by their line
# breaking class: JIS's dash (AI), 〜 as Windows reads it (ID), the number
# sign (ID, AL) and the unit signs that Unicode gives ID or AI.
def allowed_by_name(code, name):
    classes = set()
    if name.startswith("FULLWIDTH DIGIT"):
        classes.add("fullwidth_digit")
    if name.startswith("FULLWIDTH LATIN") and "LETTER" in name:
        classes.add("fullwidth_letter")
    if code == 0x2015:
        classes.add("inseparable")
    if code == 0xFF5E:
        classes.add("hyphen")
    if "NUMBER SIGN" in name or name == "NUMERO SIGN":
        classes.add("prefix")
    if name.startswith("SQUARE") or name == "SCRIPT SMALL L":
        classes.add("postfix")
    return classes


SYMBOL_BLOCKS = ("Superscripts and Subscripts", "Miscellaneous Symbols and Arrows")
WESTERN_BLOCKS = {"General Punctuation", "Yi Syllables", "Yi Radicals", "Vertical Forms",
                  "Small Form Variants", "Specials"}
HANGUL_LB = {"JL", "JV", "JT", "H2", "H3"}


def read_property(path, default):
    """Code point -> value, from a file of 'first..last ; value' lines."""
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split(";")]
            first, _, last = fields[0].partition("..")
            for code in range(int(first, 16), int(last or first, 16) + 1):
                values[code] = fields[1]
    return lambda code: values.get(code, default)


def read_names(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            if not fields[1].startswith("<"):
                names[int(fields[0], 16)] = fields[1]
    return names


def main():
    data, out_path = sys.argv[1], sys.argv[2]
    lb = read_property(data + "/LineBreak.txt", "XX")
    eaw = read_property(data + "/EastAsianWidth.txt", "N")
    block = read_property(data + "/Blocks.txt", "")
    names = read_names(data + "/UnicodeData.txt")

    with open(data + "/Blocks.txt", encoding="utf-8") as f:
        starts = [int(l.split("..")[0], 16) for l in f if l.strip() and l[0] != "#"]
    blocks_in_order = sorted((code, block(code)) for code in starts)
    first = next(c for c, b in blocks_in_order if b == SYMBOL_BLOCKS[0])
    last = next(c for c, b in blocks_in_order if b == SYMBOL_BLOCKS[1])
    symbol_blocks = {b for c, b in blocks_in_order if first <= c <= last}
    symbol_blocks.add("Yijing Hexagram Symbols")

    def checked(code):
        return lb(code) != "XX" and (code < 0x10000 or 0x20000 <= code < 0x30000)

    def japanese(code):
        if code < 0x1100 or block(code) in WESTERN_BLOCKS or lb(code) in HANGUL_LB:
            return False
        # NOTE: ID counts only where the width is ambiguous, as in East Asian
        # fonts, or in the CJK blocks: Unicode 15.1 gives ID to narrow
        # scripts of South East Asia too (Balinese and Javanese digits).
        cjk = block(code).startswith(("CJK", "Enclosed CJK", "Hiragana", "Katakana",
                                      "Kanbun", "Kangxi", "Ideographic", "Bopomofo"))
        return (eaw(code) in ("W", "F", "H") or block(code) in symbol_blocks
                or ((eaw(code) == "A" or cjk) and lb(code) in ("ID", "CJ", "AI")))

    ranges = []  # [first, last, japanese] of checked characters, runs merged
    for code in range(0x30000):
        if not checked(code):
            continue
        want = japanese(code)
        if ranges and ranges[-1][1] == code - 1 and ranges[-1][2] == want:
            ranges[-1][1] = code
        else:
            ranges.append([code, code, want])

    allowed = []   # (code, classes) for every character some class admits
    required = []  # (code, class) that the table must list
    for code in range(0x30000):
        if not checked(code):
            continue
        name = names.get(code, "")
        classes = {cls for cls, lbs in ALLOWED_LB.items() if lb(code) in lbs}
        classes |= allowed_by_name(code, name)
        if classes:
            allowed.append((code, sorted(classes)))
        if code >= 0x10000:
            continue
        if lb(code) == "CJ":
            required.append((code, "prolonged" if "PROLONGED" in name else "small_kana"))
        elif lb(code) in ("IN", "B2"):
            required.append((code, "inseparable"))
        elif "fullwidth_digit" in classes or "fullwidth_letter" in classes:
            required.append((code, classes.pop()))

    with open(out_path, "w", encoding="ascii") as out:
        out.write("// Generated by tests/break_classes.py from Unicode's LineBreak.txt,\n"
                  "// EastAsianWidth.txt, Blocks.txt and UnicodeData.txt; do not edit.\n"
                  "#pragma once\n\n#include \"layout/line_break.h\"\n\n#include <cstdint>\n\n")
        out.write("struct unicode_run {\n    char32_t first, last;\n    bool japanese;\n};\n\n")
        out.write("// Every assigned character of the checked planes, in runs.\n")
        out.write("inline constexpr unicode_run unicode_runs[] = {\n")
        for f, l, j in ranges:
            out.write("    {0x%04X, 0x%04X, %s},\n" % (f, l, "true" if j else "false"))
        out.write("};\n\n")
        out.write("constexpr std::uint32_t bit(jfont_break_class c)\n{\n"
                  "    return std::uint32_t{1} << static_cast<int>(c);\n}\n\n")
        out.write("struct unicode_allowed {\n    char32_t code;\n    std::uint32_t classes;\n"
                  "};\n\n")
        out.write("// The classes that may hold each character, in order of code.\n")
        out.write("inline constexpr unicode_allowed unicode_allowed_classes[] = {\n")
        for code, classes in allowed:
            bits = " | ".join("bit(jfont_break_class::%s)" % c for c in classes)
            out.write("    {0x%04X, %s},\n" % (code, bits))
        out.write("};\n\n")
        out.write("struct unicode_member {\n    char32_t code;\n    jfont_break_class cls;\n"
                  "    const char* name;\n};\n\n")
        out.write("// Characters that the table must list, and where.\n")
        out.write("inline constexpr unicode_member unicode_required_members[] = {\n")
        for code, cls in required:
            out.write("    {0x%04X, jfont_break_class::%s, \"%s\"},\n"
                      % (code, cls, names.get(code, "")))
        out.write("};\n")


if __name__ == "__main__":
    main()
