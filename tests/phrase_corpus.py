#!/usr/bin/python3
"""Write the paragraphs of Debian's Japanese manual pages as a corpus of real
Japanese, one paragraph a line, for tests/phrase_test.cpp.

Usage: tests/phrase_corpus.py MAN_DIR OUT.txt

MAN_DIR is where manpages-ja puts its pages (/usr/share/man/ja). Every page
of every section is read, in the order of its path. The roff is reduced to
its text: requests and comments go, font and size changes and the like
disappear, and the few special characters that Japanese pages use become
themselves. The lines of a paragraph are joined as a reader sees them: with
nothing between two Japanese characters, with a space otherwise. Each
paragraph that holds kana or kanji is written once, at its first place.
"""

import gzip
import os
import re
import sys

# Requests whose arguments are text in a font: kept, their arguments joined.
FONT_MACROS = {"B", "I", "BR", "RB", "BI", "IB", "IR", "RI", "SM", "SB"}
# Requests that end a paragraph.
BREAKS = {"PP", "P", "LP", "TP", "IP", "HP", "SH", "SS", "br", "sp", "nf", "fi",
          "RS", "RE", "TH", "TQ", "EX", "EE", "in", "ti", "bp"}
SPECIAL = {"em": "\u2014", "en": "\u2013", "bu": "\u2022", "co": "\u00a9",
           "aq": "'", "dq": '"', "lq": "\u201c", "rq": "\u201d", "oq": "\u2018",
           "cq": "\u2019", "mu": "\u00d7", "ti": "~", "ha": "^", "rs": "\\",
           "hy": "-", "ga": "`", "aa": "\u00b4", "de": "\u00b0", "+-": "\u00b1"}
ESCAPE = re.compile(
    r"\\(?:f(?:\[[^\]]*\]|\(..|.)"          # font
    r"|s[-+]?(?:\d+|\(\d\d|\[[^\]]*\])"     # size
    r"|\*(?:\[[^\]]*\]|\(..|.)"             # string
    r"|n(?:\[[^\]]*\]|\(..|.)"              # register
    r"|\((..)"                              # special character
    r"|\[([^\]]*)\]"                        # special character, long name
    r"|(.))")                               # one character


def unescape(text):
    def one(m):
        if m.group(1) is not None or m.group(2) is not None:
            return SPECIAL.get(m.group(1) or m.group(2), "")
        ch = m.group(3)
        if ch is None:
            return ""
        return {"-": "-", "e": "\\", " ": " ", "~": " ", "0": " ", "'": "\u00b4",
                "`": "`", ".": "."}.get(ch, "")
    return ESCAPE.sub(one, text)


def is_japanese(ch):
    return ord(ch) >= 0x2E80


def paragraphs(source):
    lines = []
    for raw in source.splitlines():
        if raw.startswith((".", "'")):
            words = raw[1:].split(None, 1)
            name = words[0] if words else ""
            if name in FONT_MACROS and len(words) > 1:
                args = [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', words[1])]
                # The alternating ones (BR, IR, ...) set their arguments solid.
                lines.append(unescape((" " if len(name) == 1 else "").join(args)))
            elif name in BREAKS and lines:
                yield lines
                lines = []
            continue
        text = unescape(raw).strip()
        if text:
            lines.append(text)
        elif lines:
            yield lines
            lines = []
    if lines:
        yield lines


def join(lines):
    out = ""
    for line in lines:
        if out and not (is_japanese(out[-1]) and is_japanese(line[0])):
            out += " "
        out += line
    return re.sub(r"\s+", " ", out).strip()


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    man_dir, out_path = argv
    pages = sorted(os.path.join(root, name) for root, _, names in os.walk(man_dir)
                   for name in names if name.endswith(".gz"))
    seen, corpus = set(), []
    for page in pages:
        with gzip.open(page, "rb") as f:
            try:
                source = f.read().decode("utf-8")
            except UnicodeDecodeError:
                continue
        for lines in paragraphs(source):
            text = join([line for line in lines if line])
            if text and any(0x3040 <= ord(c) < 0xA000 for c in text) and text not in seen:
                seen.add(text)
                corpus.append(text)
    assert len(corpus) > 1000, f"only {len(corpus)} paragraphs in {man_dir}"
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(text + "\n" for text in corpus)
    os.replace(tmp, out_path)


if __name__ == "__main__":
    main(sys.argv[1:])
