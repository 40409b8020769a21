#!/usr/bin/python3
"""Writes the fuzzer's seed corpus: one file per case, in the input layout
that print_fuzz.cpp describes. Run once; the files are kept in the tree.

    tests/fuzz/make_corpus.py tests/fuzz/corpus
"""
import os
import struct
import sys

INT_MAX, INT_MIN = 2**31 - 1, -2**31

# Destinations, by their index in print_fuzz.cpp's kinds; NONE is no surface.
S1X1, S7X5_8, S13X9_16, S13X9_24, S40X24, S64X3_8, S3X64_24, S33X17_15, S320X16, S9X9, NONE = range(11)
REAL, TINY8, TINY24, NO_SHEET = range(4)
KANJI, UTF8 = 4, 8  # beside the sheet: the full-width sheet loaded; the UTF-8 functions
MARKUP, PHRASES, PAGE = 16, 32, 64  # and the box's flags, and the box drawn as a page
COLOUR, CLIP = 1, 2
SHADOW, OUTLINE, BAD_EFFECT, BAD_SCALE = 1 << 5, 2 << 5, 3 << 5, 1 << 7
LEFT, CENTER, RIGHT = range(3)


def scale(n):
    """The flag bits of scale n, 1 to 8."""
    return (n - 1) << 2


def box(w, h):
    """A box of w x h pixels, given as the wrap field."""
    return h << 16 | w if h < 0x8000 else (h << 16 | w) - (1 << 32)


def byte_text(s):
    """The font's bytes for s: ASCII as is, half-width katakana at 0xA1-0xDF."""
    out = bytearray()
    for c in s:
        code = ord(c)
        out.append(code - 0xFF61 + 0xA1 if 0xFF61 <= code <= 0xFF9F else code)
    return bytes(out)


def clip(x, y, w, h):
    """The clip rectangle's bytes for x and y from -20 to 59, w and h below 64."""
    assert -20 <= x < 60 and -20 <= y < 60 and 0 <= w < 64 and 0 <= h < 64
    return x + 20, y + 20, w, h


def case(dest, sheet, flags, conv, x, y, wrap, text, clip_rect=(0, 0, 0, 0), page=None):
    assert bool(flags & CLIP) == (clip_rect != (0, 0, 0, 0))
    if page:  # its first line and shown, from -1, in the clip rectangle's first bytes
        assert sheet & PAGE and not flags & CLIP
        clip_rect = (page[0] + 1, page[1] + 1, 0, 0)
    return struct.pack('<4B3i4B', dest, sheet, flags, conv, x, y, wrap, *clip_rect) + text


CHAR_LIST = ("!\"#$%&'()-=^~\\|0123456789@`;+:*[]{}_,./<>"
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
             "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯ､｡｢｣･ﾞﾟ")
TEXT_A = "'sdl_jfont_mprint'ﾊ､ﾓｼﾞﾚﾂｦｶｲｷﾞｮｳﾂｷﾃﾞﾋｮｳｼﾞｼﾏｽ｡ｻﾞﾋｮｳﾊﾄﾞｯﾄﾀﾝｲﾃﾞｼﾃｲ､ｶｲｷﾞｮｳﾊﾖｺﾉﾓｼﾞｽｳﾃﾞｼﾃｲｼﾏｽ｡"
TEXT_B = ("'sdl_jfont_print'ﾊ､ｶｲｷﾞｮｳﾅｼﾃﾞﾋｮｳｼﾞｼﾏｽ｡ｲｽﾞﾚﾓ'printf'ﾄﾄﾞｳﾖｳﾉﾌｫｰﾏｯﾄｶﾞｼﾃｲﾃﾞｷﾏｽ｡"
          "ﾓｼﾞﾊｽﾍﾞﾃﾊﾝｶｸﾃﾞｼﾃｲｼﾃｸﾀﾞｻｲ｡")

CASES = {
    # The demo's texts, on surfaces they overflow.
    'demo-char-list': case(S320X16, REAL, 0, 40, 0, 4, 40, byte_text(CHAR_LIST)),
    'demo-text-a': case(S40X24, REAL, COLOUR, 60, -8, -4, 5, byte_text(TEXT_A)),
    'demo-text-b': case(S320X16, REAL, CLIP, 30, 3, 0, 30, byte_text(TEXT_B), clip(5, 2, 40, 10)),
    # Sound marks that fall just after a full line stay on it, however many.
    'marks-after-full-lines': case(S40X24, REAL, 0, 4, 0, 0, 2,
                                   byte_text("ｶﾞｷﾞｸﾞﾊﾟﾟﾟﾞabﾞ")),
    'marks-wrap-one': case(S64X3_8, REAL, 0, 4, 1, -5, 1, byte_text("ﾞｱﾞｲﾟﾟu")),
    # Pens far beyond the surface, and positions 2^16 away from a visible
    # one, which must not alias onto it through SDL's 16-bit rectangles.
    'huge-positions': case(S40X24, REAL, 0, 1, INT_MAX - 7, INT_MAX - 7, INT_MAX, b'ABCD'),
    'negative-positions': case(S40X24, REAL, 0, 1, INT_MIN, INT_MIN, INT_MIN,
                               byte_text("XY ﾞZ")),
    'alias-16-bit': case(S40X24, REAL, 0, 1, 65539, -65535, 3, b'aliased text'),
    # A text full of conversions, passed as "%s" and as its own format.
    'percent-signs': case(S320X16, REAL, 0, 8, -1, 1, 10,
                          b'100% %d %s %n %% %*d %.999999f %-9s %'),
    # Malformed UTF-8 of every kind, into a small buffer and a large one.
    'invalid-utf8': case(S13X9_16, REAL, 0, 2, 0, 0, 1,
                         bytes.fromhex('e3818c efbdb6 efbca1 e38080 c0af e08080 eda080'
                                       'f4908080 e38161 80 f888808080 ff e383b0 e3829f')),
    'kana-utf8': case(S33X17_15, TINY24, 0, 255, 2, 3, 4,
                      'こんにちは、セカイ。ゔぁ「ヷ」・ー＃ｶﾞ'.encode()),
    # UTF-8 text through its own functions: kanji, kana composed with a
    # combining mark or not, cp932 variants, marks after full lines, a
    # character the font lacks, malformed bytes; with either sheet alone.
    'utf8-message': case(S320X16, REAL | KANJI | UTF8, COLOUR, 40, 0, 0, 20,
                         'ゆうしゃは　まおうを　たおした！　HP 12/34 ｶﾞ'.encode()),
    'utf8-marks': case(S40X24, REAL | KANJI | UTF8, 0, 4, 0, -2, 2,
                       'かいか\u3099\u309A゛゜ﾞﾟは\u309A\u3099う\u3099'.encode()),
    'utf8-variants-and-extras': case(S33X17_15, REAL | KANJI | UTF8, CLIP, 9, -5, 1, 3,
                                     '～〜－−∥‖￠￡￢—①Ⅰ㈱╭♠¥㋿😀é'.encode(),
                                     clip(3, 3, 20, 12)),
    'utf8-malformed': case(S13X9_16, REAL | KANJI | UTF8, 0, 2, 0, 0, 1,
                           bytes.fromhex('e6bca2 e38180 c0af eda080 f4908080 e38299 f09f98')),
    'utf8-kanji-sheet-only': case(S40X24, NO_SHEET | KANJI | UTF8, 0, 0, 3, 3, 3,
                                  'A漢字\x01かな'.encode()),
    'utf8-byte-sheet-only': case(S40X24, TINY8 | UTF8, COLOUR, 0, -3, 0, 2,
                                 'Aｱ漢\x80か'.encode()),
    # The tiny palettised sheet, in colour, on a clipped palettised surface.
    'tiny-sheet-clipped': case(S7X5_8, TINY8, COLOUR | CLIP, 9, -3, -2, 2,
                               byte_text("Hello ｱｲｳﾞ"), clip(1, 1, 4, 3)),
    # Boxes of Japanese text: kinsoku at every turn, spaces, line feeds, a
    # word longer than the box, at several scales with each effect.
    'box-kinsoku-outline': case(S320X16, REAL, scale(2) | OUTLINE, 4 * 5 + CENTER, 3, 1,
                                box(100, 0),
                                '「こんにちは。」ー々、ゃ ｶﾞｯﾃﾝ！ A longwordthatdoesnotfit\n\n（い）'.encode()),
    'box-narrow-shadow': case(S40X24, REAL, scale(8) | SHADOW, RIGHT, -2, -3, box(3, 0),
                              'ab\u3000「ン゛'.encode()),
    'box-too-low': case(S40X24, REAL, scale(1) | OUTLINE | BAD_SCALE, LEFT, 1, 1, box(30, 12),
                        'one two three four five six'.encode()),
    'box-bad-settings': case(S13X9_24, TINY24, scale(3) | BAD_EFFECT | BAD_SCALE | CLIP, 3, 0, 0,
                             box(65535, 65535), '  indent\n}) closing'.encode(),
                             clip(-3, 2, 10, 5)),
    'scale-8-far-positions': case(S9X9, REAL, scale(8) | OUTLINE, 1, 32767 - 8, -32768,
                                  box(64, 64), b'AB'),
    # The same with the full-width sheet: kanji and kana boxed under kinsoku,
    # scaled and with each effect, and the UTF-8 functions at a scale; the
    # last with more distinct kanji than fit a line, so that slots of the
    # full-width cache fill, and over many inputs are taken again.
    'box-kanji-kinsoku-outline': case(S320X16, REAL | KANJI, scale(2) | OUTLINE, 4 * 5 + CENTER,
                                      -5, 2, box(88, 0),
                                      '「勇者よ、魔王を倒してくれ。」ー々、ゃ：ガッテン！\n（旅）は'
                                      '続く……ヵヶ〟'.encode()),
    'box-kanji-narrow-shadow': case(S40X24, REAL | KANJI, scale(3) | SHADOW, RIGHT, 1, -4,
                                    box(20, 30), '漢字かなｶﾅ。」「ﾞ'.encode()),
    'utf8-kanji-scale-4-colour': case(S33X17_15, REAL | KANJI | UTF8, scale(4) | SHADOW | COLOUR,
                                      9, -20, -3, 2, '昔々、ある山里に①㈱～😀'.encode()),
    'utf8-many-kanji-outline': case(S320X16, REAL | KANJI | UTF8, scale(2) | OUTLINE, 1, -2, 0, 40,
                                    ''.join(chr(0x4E00 + 37 * i) for i in range(128)).encode()),
    # Colour markup in boxes and pages: well-formed, nested, escaped, and
    # malformed at the end of the text; a page typed out part of the way.
    'box-markup': case(S320X16, REAL | KANJI | MARKUP, scale(2) | OUTLINE | COLOUR, 4 * 5 + LEFT,
                       0, 0, box(160, 0),
                       '【{color=#FFD800}長老{/color}】{color=#ff4000}薬{color=#00FF00}草'
                       '{/color}{/color}を{{三}}つ{color=#12345}{/color}{color=#ABCDEF'.encode()),
    'box-markup-deep': case(S40X24, REAL | KANJI | MARKUP | PHRASES, SHADOW, CENTER, 1, 1,
                            box(40, 0),
                            ('{color=#010203}' * 6 + 'あ' + '{/color}' * 7 + '{').encode()),
    'page-markup-typed-out': case(S320X16, REAL | KANJI | MARKUP | PAGE, scale(1), RIGHT, 2, 0,
                                  box(64, 16),
                                  'ゆうしゃは{color=#FFD800}やくそう{/color}を てにいれた！\n'
                                  'つぎの ページ。{color=#fff'.encode(), page=(1, 14)),
    'page-past-the-end': case(S40X24, REAL | KANJI | PAGE | PHRASES, scale(2) | SHADOW, LEFT, 0, 0,
                              box(40, 20), '長い長い話をしよう。'.encode(), page=(6, 254)),
}

out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'corpus')
os.makedirs(out_dir, exist_ok=True)
for name, data in CASES.items():
    assert len(data) <= 420, name
    with open(os.path.join(out_dir, name), 'wb') as f:
        f.write(data)
