#!/usr/bin/python3
"""The line breaking survey: real Japanese paragraphs in boxes 10, 16, 20
and 30 cells wide, the lines read back from what the library draws
(bench/break_survey.cpp), checked against rules taken from Unicode's
LineBreak.txt rather than from the library's own table.

    bench/break_survey.py PROGRAM [GAME.mo [RESULTS.md]]

The paragraphs are those of Debian's Japanese manual pages (manpages-ja,
/usr/share/man/ja), their roff markup taken away, lines of a paragraph
joined (without a space between two Japanese characters) and kept where
they hold at least 20 kana or kanji; and, given a game's Japanese message
catalogue, every line of its messages that holds Japanese, as it is and in
「」. A paragraph longer than the 1023 bytes that the library formats is cut
after a 。 before that. Without RESULTS.md the table is printed; with it,
it replaces the section of its own in that file, or is added at its end.
"""

import collections
import gettext
import gzip
import os
import re
import subprocess
import sys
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
    """The text of each drawn line, from the cells each covers: a line holds
    its units up to its last drawn one, and the spaces after it are the
    break's. None where that does not use up the text."""
    out, at = [], 0
    for n in cells:
        out.append(text[at:at + n])
        at += n
        while at < len(text) and text[at] in " \u3000":
            at += 1
    return out if at == len(text) and all(l and l[-1] not in " \u3000" for l in out) else None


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


def survey(program, paragraphs):
    lb = read_property(LINE_BREAK)
    run = subprocess.run([program, *map(str, WIDTHS)], input="\n".join(paragraphs) + "\n",
                         capture_output=True, text=True, check=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    rows = run.stdout.splitlines()
    assert len(rows) == len(paragraphs) * len(WIDTHS), "one row per paragraph and width"
    figures = {w: collections.Counter() for w in WIDTHS}
    for i, row in enumerate(rows):
        text = paragraphs[i // len(WIDTHS)]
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
        at = 0
        for k, line in enumerate(lines):
            start = text.index(line, at)
            at = start + len(line)
            if k + 1 == len(lines):
                break
            last, after = line[-1], lines[k + 1][0]
            bad_end = lb.get(ord(last)) in NO_END or last in OPENING_QUOTES
            bad_start = lb.get(ord(after)) in NO_START or after in CLOSING_QUOTES
            if (bad_end or bad_start) and forced(text[start:text.index(lines[k + 1], at) + 1],
                                                cells, lb):
                f["forced"] += 1
            else:
                f["bad end"] += bad_end
                f["bad start"] += bad_start
            f["leaders split"] += last in LEADERS and after in LEADERS
            f["dashes split"] += last in DASHES and after in DASHES
    return figures


def table(corpora):
    """corpora: (what it is, paragraphs, figures by width)."""
    out = [HEADING, "",
           "Written by `scripts/bench-breaks`; rerun it to refresh. Real paragraphs, each "
           "in a box of each width, drawn with the shipped sheets; every line is read "
           "back from the cells it inks (`bench/break_survey.cpp`). A line starts against "
           "the rules with a character that Unicode's LineBreak.txt gives a class that "
           "may not begin a line (CL, CP, EX, IS, NS, CJ, or a closing quote), and ends "
           "against them with an opening one (OP, or an opening quote); but where the "
           "line is full and offered no other place to break (after a space, or beside "
           "a character that East Asian Width makes wide, and not against those "
           "classes), because one word or run is wider than the box, the line is cut "
           "where it is full, and that is counted apart.", ""]
    for what, paragraphs, _ in corpora:
        out.append("- %s: %s paragraphs, %s characters, %d runs of leaders (……, ‥‥) "
                   "and %d of dashes (――)." % (
                       what, format(len(paragraphs), ","),
                       format(sum(map(len, paragraphs)), ","),
                       sum(len(re.findall("[…‥]{2,}", t)) for t in paragraphs),
                       sum(len(re.findall("[―—]{2,}", t)) for t in paragraphs)))
    out += ["", "| text | box width (cells) | lines | lines wider than the box | lines "
            "starting against the rules | lines ending against the rules | against them, "
            "cut where a word or run is wider than the box | …… split | ―― split |",
            "|---|--:|--:|--:|--:|--:|--:|--:|--:|"]
    unread = 0
    for what, _, figures in corpora:
        for w in WIDTHS:
            f = figures[w]
            unread += f["unread"] + f["measure disagrees"]
            out.append("| %s | %d | %s | %d | %d | %d | %d | %d | %d |" % (
                what.split(" (")[0], w, format(f["lines"], ","), f["wider"], f["bad start"],
                f["bad end"], f["forced"], f["leaders split"], f["dashes split"]))
    out += ["", "Every box's lines were read back, and measured as drawn, in all but "
            "%d cases." % unread, ""]
    return "\n".join(out)


def main():
    program = sys.argv[1]
    EAW.update(read_property("/usr/share/unicode/EastAsianWidth.txt"))
    corpora = [("Debian's Japanese manual pages (manpages-ja)", manual_pages())]
    if len(sys.argv) > 2:
        lines = dialogue(sys.argv[2])
        corpora.append(("the Japanese dialogue of Wesnoth's Heir to the Throne "
                        "(wesnoth-1.16-httt)", lines))
        corpora.append(("the same dialogue, each line in 「」", ["「%s」" % l for l in lines]))
    section = table([(what, p, survey(program, p)) for what, p in corpora])
    if len(sys.argv) < 4:
        print(section)
        return
    path = sys.argv[3]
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
    print(section)


if __name__ == "__main__":
    main()
