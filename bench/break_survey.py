#!/usr/bin/python3
"""The line breaking survey: real Japanese paragraphs in boxes 10, 16, 20
and 30 cells wide, without and with JFONT_WRAP_PHRASES, the lines read back
from what the library draws (bench/break_survey.cpp), checked against rules
taken from Unicode's LineBreak.txt rather than from the library's own table,
and their breaks against the phrase boundaries that BudouX's own parser finds,
run in node (tests/phrase_boundaries.js) rather than taken from the library.

    bench/break_survey.py PROGRAM BUDOUX_DIR [--game GAME.mo]
                          [--results RESULTS.md] [--readme README.md]

BUDOUX_DIR is the npm package's folder (node_modules/budoux).

The paragraphs are those of Debian's Japanese manual pages (manpages-ja,
/usr/share/man/ja), their roff markup taken away, lines of a paragraph
joined (without a space between two Japanese characters) and kept where
they hold at least 20 kana or kanji; and, given a game's Japanese message
catalogue, every line of its messages that holds Japanese, as it is and in
「」. A paragraph longer than the 1023 bytes that the library formats is cut
after a 。 before that. The table is printed; given RESULTS.md, it also
replaces the section of its own in that file, or is added at its end; given
README.md, the phrase table there (from its heading line to the blank line
after it) is replaced by the survey's figures.
"""

import argparse
import collections
import gettext
import gzip
import os
import json
import re
import shutil
import subprocess
import tempfile
import unicodedata

MAN = "/usr/share/man/ja"
LINE_BREAK = "/usr/share/unicode/LineBreak.txt"
EAW = {}  # EastAsianWidth.txt, read by main
WIDTHS = (10, 16, 20, 30)
HEADING = "## Line breaking on real paragraphs"
MAX_BYTES = 1000

# What may not begin a line, and what may not end one, by Unicode's line
# breaking classes: closing punctuation, exclamations, infix separators,
# non-starters (iteration and sound marks, ・, ‼, 〜), small kana; opening
# punctuation. The closing and opening quotes are QU, told apart by hand.
NO_START = {"CL", "CP", "EX", "IS", "NS", "CJ"}
NO_END = {"OP"}
CLOSING_QUOTES = "’”»"
OPENING_QUOTES = "‘“«"
LEADERS = "…‥"
DASHES = "―—"
PHRASE_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                             "phrase_boundaries.js")
README_HEADING = ("| text | box width (cells) | breaks inside a phrase, without the flag "
                  "| with it | lines the flag adds |")

ESCAPES = [
    (r'\\".*$', ""), (r"\\f(\(..|\[[^]]*\]|.)", ""), (r"\\s[-+]?\d+", ""),
    (r"\\\(em", "—"), (r"\\\(en", "–"), (r"\\\(lq", "“"), (r"\\\(rq", "”"),
    (r"\\\(aq", "'"), (r"\\\(dq", '"'), (r"\\\(co", "©"), (r"\\\(bu", "・"),
    (r"\\\(..", ""), (r"\\\*(\(..|\[[^]]*\]|.)", ""), (r"\\-", "-"), (r"\\e", "\\\\"),
    (r"\\[&|^c,/:]", ""), (r"\\[ ~0]", " "),
]
TEXT_MACROS = {".B", ".I", ".BR", ".IR", ".RB", ".RI", ".BI", ".IB", ".SM", ".SB"}
BREAKS = {".PP", ".P", ".LP", ".SH", ".SS", ".TP", ".IP", ".HP", ".sp", ".br", ".TH",
          ".RS", ".RE", ".in", ".ti", ".SY", ".OP", ".YS", ".TQ"}


def japanese(ch):
    return 0x3040 <= ord(ch) < 0xA000 or 0xFF00 <= ord(ch) < 0xFFF0


def unescape(text):
    for pattern, replacement in ESCAPES:
        text = re.sub(pattern, replacement, text)
    return text


def paragraphs_of(source):
    """The running text of a manual page, paragraph by paragraph."""
    current, skipping = [], False
    for raw in source.splitlines():
        request = raw.split(None, 1)
        name = request[0] if request else ""
        if name in (".nf", ".EX"):
            skipping = True
        if name in (".fi", ".EE"):
            skipping = False
            continue
        if skipping:
            continue
        if raw.startswith((".", "'")):
            if name in TEXT_MACROS and len(request) > 1:
                words = re.findall(r'"[^"]*"|\S+', request[1])
                current.append(" ".join(w.strip('"') for w in words))
            elif name in BREAKS or not raw[1:].strip():
                yield current
                current = []
            continue
        if not raw.strip():
            yield current
            current = []
            continue
        current.append(raw)
    yield current


def join(lines):
    text = ""
    for line in lines:
        line = unescape(line).strip()
        if not line:
            continue
        if text and not (japanese(text[-1]) and japanese(line[0])):
            text += " "
        text += line
    text = unicodedata.normalize("NFC", text)
    text = "".join(" " if unicodedata.category(c) == "Zs" and c != "\u3000" else c
                   for c in text if unicodedata.category(c) not in ("Cc", "Cf", "Mn"))
    return re.sub(" +", " ", text).strip()


def cut(text):
    """Pieces of at most MAX_BYTES, cut after a 。 where it is too long."""
    while len(text.encode()) > MAX_BYTES:
        head = text.encode()[:MAX_BYTES].decode(errors="ignore")
        at = head.rfind("。")
        if at < 0:
            return
        yield head[:at + 1]
        text = text[at + 1:].lstrip()
    if text:
        yield text


def manual_pages():
    out, seen = [], set()
    for section in sorted(os.listdir(MAN)):
        folder = os.path.join(MAN, section)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.islink(path) or not name.endswith(".gz"):
                continue
            with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
                source = f.read()
            for lines in paragraphs_of(source):
                for text in cut(join(lines)):
                    if sum(map(japanese, text)) >= 20 and text not in seen:
                        seen.add(text)
                        out.append(text)
    return out


def read_property(path):
    classes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                codes, cls = (x.strip() for x in line.split(";"))
                first, _, last = codes.partition("..")
                for code in range(int(first, 16), int(last or first, 16) + 1):
                    classes[code] = cls
    return classes


def lines_of(text, cells):
    """Where each drawn line starts in the text, and its text, from the cells
    each covers: a line holds its units up to its last drawn one, and the
    spaces after it are the break's. None where that does not use up the
    text."""
    out, at = [], 0
    for n in cells:
        out.append((at, text[at:at + n]))
        at += n
        while at < len(text) and text[at] in " \u3000":
            at += 1
    return out if at == len(text) and all(l and l[-1] not in " \u3000" for _, l in out) else None


def east_asian(ch):
    return EAW.get(ord(ch), "N") in ("W", "F", "H")


def may_break(piece, j, lb):
    """Whether the rules let a line break before piece[j], as a reader of
    Japanese sets it: after a space, or beside a wide character; never
    before a character that may not begin a line nor after one that may not
    end it (the last one before the spaces)."""
    a, b = piece[j - 1], piece[j]
    if b in " \u3000":
        return False
    if lb.get(ord(b)) in NO_START or b in CLOSING_QUOTES:
        return False
    before = piece[:j].rstrip(" \u3000")
    if before and (lb.get(ord(before[-1])) in NO_END or before[-1] in OPENING_QUOTES):
        return False
    return a in " \u3000" or east_asian(a) or east_asian(b)


def forced(piece, cells, lb):
    """Whether a line and the character after it (piece) offered no place to
    break within the box: one word or one run held together is wider than
    the line, and the line is cut where it is full."""
    line = piece[:-1].rstrip(" \u3000")
    if len(piece) - 1 < cells:
        return False
    return not any(may_break(piece, j, lb) for j in range(1, len(line)))


def dialogue(mo_path):
    """The lines of a game's Japanese translation that hold Japanese, each
    line of a message one paragraph."""
    with open(mo_path, "rb") as f:
        catalog = gettext.GNUTranslations(f)._catalog  # every message, singular and plural
    out, seen = [], set()
    for key in sorted(catalog, key=str):
        if not key:
            continue
        for line in catalog[key].split("\n"):
            for text in cut(join([line])):
                if sum(map(japanese, text)) >= 5 and text not in seen:
                    seen.add(text)
                    out.append(text)
    return out


def phrase_boundaries(budoux, corpora):
    """BudouX's own phrase boundaries, for each paragraph of each corpus: the
    places (in characters from the paragraph's start) where a phrase begins,
    the first excepted, as its parser finds them in node."""
    node = shutil.which("node") or shutil.which("nodejs")
    with tempfile.TemporaryDirectory() as work:
        args = [node, PHRASE_SCRIPT, budoux, os.path.join(work, "model.txt")]
        for n, paragraphs in enumerate(corpora):
            with open(os.path.join(work, "%d.txt" % n), "w", encoding="utf-8") as f:
                f.write("".join(p + "\n" for p in paragraphs))
            args += [os.path.join(work, "%d.txt" % n), os.path.join(work, "%d.out" % n)]
        subprocess.run(args, check=True)
        out = []
        for n, paragraphs in enumerate(corpora):
            with open(os.path.join(work, "%d.out" % n), encoding="utf-8") as f:
                rows = f.read().split("\n")[:-1]
            assert len(rows) == len(paragraphs), "one row of boundaries per paragraph"
            out.append([{int(at) for at in row.split()} for row in rows])
    return out


def survey(program, paragraphs, phrases, flags):
    """The figures by width of the paragraphs' boxes, drawn with flags (a
    list of break_survey's options); phrases: BudouX's boundaries in each."""
    lb = read_property(LINE_BREAK)
    run = subprocess.run([program, *flags, *map(str, WIDTHS)],
                         input="".join(p + "\n" for p in paragraphs),
                         capture_output=True, text=True, check=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    rows = run.stdout.split("\n")[:-1]
    assert len(rows) == len(paragraphs) * len(WIDTHS), "one row per paragraph and width"
    figures = {w: collections.Counter() for w in WIDTHS}
    for i, row in enumerate(rows):
        text = paragraphs[i // len(WIDTHS)]
        phrase = phrases[i // len(WIDTHS)]
        cells, count, w, h, drawn = row.split("\t")
        cells, count, w, h = int(cells), int(count), int(w), int(h)
        drawn = [int(n) for n in drawn.split(",")] if drawn else []
        f = figures[cells]
        f["paragraphs"] += 1
        f["lines"] += count
        f["measure disagrees"] += h != 8 * count or len(drawn) != count
        f["wider"] += sum(n > cells for n in drawn) + (w > 8 * cells)
        lines = lines_of(text, drawn)
        if lines is None:
            f["unread"] += 1
            continue
        for (start, line), (next_start, next_line) in zip(lines, lines[1:]):
            last, after = line[-1], next_line[0]
            if start + len(line) == next_start:  # no space between the lines
                f["breaks"] += 1
                f["inside a phrase"] += next_start not in phrase
            bad_end = lb.get(ord(last)) in NO_END or last in OPENING_QUOTES
            bad_start = lb.get(ord(after)) in NO_START or after in CLOSING_QUOTES
            if (bad_end or bad_start) and forced(text[start:next_start + 1], cells, lb):
                f["forced"] += 1
            else:
                f["bad end"] += bad_end
                f["bad start"] += bad_start
            f["leaders split"] += last in LEADERS and after in LEADERS
            f["dashes split"] += last in DASHES and after in DASHES
    return figures


def pair(without, with_flag):
    """Two figures, without the flag and with it, in one cell."""
    return "%s / %s" % (without, with_flag)


def number(n):
    return format(n, ",")


def share(part, whole):
    return "%.1f %%" % (100.0 * part / whole) if whole else "–"


def added(f):
    """The lines that the flag adds, as a share of those without it."""
    return "%+.1f %%" % (100.0 * (f[True]["lines"] - f[False]["lines"]) / f[False]["lines"])


def table(corpora, version):
    """corpora: (what it is, its short name, paragraphs, figures by flag and
    width); version: BudouX's."""
    out = [HEADING, "",
           "Written by `scripts/bench-breaks`; rerun it to refresh. Real paragraphs, each "
           "in a box of each width, drawn with the shipped sheets without and with "
           "`JFONT_WRAP_PHRASES`; every line is read back from the cells it inks "
           "(`bench/break_survey.cpp`). Where a cell holds two figures, the first is "
           "without the flag and the second with it.", "",
           "A line starts against the rules with a character that Unicode's LineBreak.txt "
           "gives a class that may not begin a line (CL, CP, EX, IS, NS, CJ, or a closing "
           "quote), and ends against them with an opening one (OP, or an opening quote); "
           "but where the line is full and offered no other place to break (after a "
           "space, or beside a character that East Asian Width makes wide, and not "
           "against those classes), because one word or run is wider than the box, the "
           "line is cut where it is full, and that is counted apart.", "",
           "A break here is one between two characters of the paragraph with nothing "
           "between them: a break at a space is the space's, and is not counted (nor "
           "would be one at a `\\n`, which these paragraphs do not hold). It falls inside "
           "a phrase where BudouX %s (its Japanese model, run by its own parser in node "
           "through `tests/phrase_boundaries.js`, never by the library) does not begin a "
           "phrase at it; the share is of all such breaks. The lines that the flag adds "
           "are a share of the lines without it." % version, ""]
    for what, _, paragraphs, _ in corpora:
        out.append("- %s: %s paragraphs, %s characters, %d runs of leaders (……, ‥‥) "
                   "and %d of dashes (――)." % (
                       what, number(len(paragraphs)), number(sum(map(len, paragraphs))),
                       sum(len(re.findall("[…‥]{2,}", t)) for t in paragraphs),
                       sum(len(re.findall("[―—]{2,}", t)) for t in paragraphs)))
    out += ["", "| text | box width (cells) | lines | lines wider than the box | lines "
            "starting against the rules | lines ending against the rules | against them, "
            "cut where a word or run is wider than the box | …… split | ―― split | breaks "
            "inside a phrase | lines the flag adds |",
            "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"]
    unread = 0
    for _, name, _, figures in corpora:
        for w in WIDTHS:
            f = {flag: figures[flag][w] for flag in (False, True)}
            unread += sum(f[flag]["unread"] + f[flag]["measure disagrees"] for flag in f)
            cells = [pair(number(f[False][key]), number(f[True][key]))
                     for key in ("lines", "wider", "bad start", "bad end", "forced",
                                 "leaders split", "dashes split")]
            cells.append(pair(*(share(f[flag]["inside a phrase"], f[flag]["breaks"])
                                for flag in (False, True))))
            cells.append(added(f))
            out.append("| %s | %d | %s |" % (name, w, " | ".join(cells)))
    out += ["", "Every box's lines were read back, and measured as drawn, in all but "
            "%d cases." % unread, ""]
    return "\n".join(out)


def readme_table(corpora):
    """The README's phrase table: for the manual pages and the dialogue, the
    breaks inside a phrase without and with the flag, and the lines it adds."""
    out = [README_HEADING, "|---|--:|--:|--:|--:|"]
    for _, name, _, figures in corpora[:2]:
        for w in WIDTHS:
            f = {flag: figures[flag][w] for flag in (False, True)}
            out.append("| %s | %d | %s | %s | %s |" % (
                name, w, share(f[False]["inside a phrase"], f[False]["breaks"]),
                share(f[True]["inside a phrase"], f[True]["breaks"]), added(f)))
    return "\n".join(out) + "\n"


def replace_section(path, section):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find(HEADING)
    if start < 0:
        text = text.rstrip("\n") + "\n\n" + section
    else:
        end = text.find("\n## ", start + len(HEADING))
        text = text[:start] + section + (text[end + 1:] if end >= 0 else "")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.rstrip("\n") + "\n")


def replace_readme_table(path, rows):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("\n" + README_HEADING + "\n")
    assert start >= 0, "the README has the phrase table's heading"
    end = text.find("\n\n", start + 1)
    text = text[:start + 1] + rows + text[end + 1:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="bench/break_survey, built")
    parser.add_argument("budoux", help="BudouX's npm package folder (node_modules/budoux)")
    parser.add_argument("--game", help="a game's Japanese message catalogue (.mo)")
    parser.add_argument("--results", help="bench/results.md, whose section is replaced")
    parser.add_argument("--readme", help="README.md, whose phrase table is replaced")
    args = parser.parse_args()
    EAW.update(read_property("/usr/share/unicode/EastAsianWidth.txt"))
    with open(os.path.join(args.budoux, "package.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    corpora = [("Debian's Japanese manual pages (manpages-ja)", "manual pages",
                manual_pages())]
    if args.game:
        lines = dialogue(args.game)
        corpora.append(("the Japanese dialogue of Wesnoth's Heir to the Throne "
                        "(wesnoth-1.16-httt)", "dialogue", lines))
        corpora.append(("the same dialogue, each line in 「」", "dialogue in 「」",
                        ["「%s」" % l for l in lines]))
    phrases = phrase_boundaries(args.budoux, [p for _, _, p in corpora])
    surveyed = [(what, name, p, {flag: survey(args.program, p, b,
                                              ["--phrases"] if flag else [])
                                 for flag in (False, True)})
                for (what, name, p), b in zip(corpora, phrases)]
    section = table(surveyed, version)
    print(section)
    if args.results:
        replace_section(args.results, section)
    if args.readme:
        rows = readme_table(surveyed)
        print(rows)
        replace_readme_table(args.readme, rows)


if __name__ == "__main__":
    main()
