#!/usr/bin/python3
"""Write BudouX's Japanese phrase model as constexpr lookup tables
(src/jfont/layout/phrase_model.h).

Usage:
    tools/make_phrase_model.py BUDOUX_DIR [--out src/jfont/layout/phrase_model.h]

BUDOUX_DIR is the npm package budoux as npm installs it (node_modules/budoux):
    npm install --prefix DIR --no-save budoux@VERSION
VERSION is JFONT_BUDOUX_VERSION in tests/CMakeLists.txt, which the tests
install to check the committed header against this tool's output; a new
model means both change together.

The model gives a weight to each character n-gram seen at a fixed place
around a possible break: six unigram kinds (UW1-UW6, the characters from
three before the break to three after), three bigram kinds (BW1-BW3) and
four trigram kinds (TW1-TW4). The n-grams of one length share a table, each
entry holding the weights of every kind for its n-gram, so that one lookup
of an n-gram serves every place it can stand. Each table is a perfect hash:
a key's bucket gives a displacement, the displacement its one slot, so a
lookup is two reads and one comparison, hit or miss.

Keys pack the characters 16 bits each: every character of the model lies
in the Basic Multilingual Plane, and U+0000 and U+FFFF, which the model
lacks, stand for empty slots and for characters the model cannot hold. The
output is the same bytes on every run.
"""

import argparse
import json
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODEL = os.path.join("dist", "data", "models", "ja.js")

ORDERS = (  # n, the kinds in the model, the C++ key type
    (1, ("UW1", "UW2", "UW3", "UW4", "UW5", "UW6"), "std::uint16_t"),
    (2, ("BW1", "BW2", "BW3"), "std::uint32_t"),
    (3, ("TW1", "TW2", "TW3", "TW4"), "std::uint64_t"),
)
MASK64 = (1 << 64) - 1
MIX = 0xFF51AFD7ED558CCD
SPREAD = 0x9E3779B97F4A7C15
MAX_DISPLACEMENT = 1 << 16
KEY_BYTES = {1: 2, 2: 4, 3: 8}


def read_model(budoux_dir):
    """The model's {kind: {n-gram: weight}} and the package's version."""
    with open(os.path.join(budoux_dir, "package.json"), encoding="utf-8") as f:
        package = json.load(f)
    assert package["name"] == "budoux", package["name"]
    with open(os.path.join(budoux_dir, MODEL), encoding="utf-8") as f:
        source = f.read()
    # The compiled module assigns the model, a JSON object, to exports.model.
    found = re.search(r"exports\.model\s*=\s*(\{.*\})\s*;", source, re.S)
    if not found:
        sys.exit(f"make_phrase_model: no model found in {MODEL}")
    return json.loads(found.group(1)), package["version"]


def pack(gram):
    key = 0
    for ch in gram:
        assert 0 < ord(ch) < 0xFFFF, f"U+{ord(ch):04X} cannot be packed"
        key = key << 16 | ord(ch)
    return key


def mix(key):
    key ^= key >> 33
    key = key * MIX & MASK64
    return key ^ key >> 33


def slot_of(h, displacement, slot_bits):
    return ((h ^ displacement) * SPREAD & MASK64) >> (64 - slot_bits)


def bucket_of(h, bucket_bits):
    return h >> (64 - bucket_bits)


def ceil_log2(n):
    return max(1, (n - 1).bit_length())


def perfect_hash(keys):
    """(bucket bits, slot bits, displacements, key of each slot or 0)."""
    slot_bits = ceil_log2(len(keys))
    while True:
        bucket_bits = max(1, slot_bits - 2)
        placed = place(keys, bucket_bits, slot_bits)
        if placed:
            return (bucket_bits, slot_bits) + placed
        slot_bits += 1


def place(keys, bucket_bits, slot_bits):
    buckets = [[] for _ in range(1 << bucket_bits)]
    for key in keys:
        buckets[bucket_of(mix(key), bucket_bits)].append(key)
    # Fullest buckets first, ties by number, so that every run places alike.
    order = sorted(range(len(buckets)), key=lambda b: (-len(buckets[b]), b))
    slots = [0] * (1 << slot_bits)
    displacements = [0] * len(buckets)
    for b in order:
        if not buckets[b]:
            break
        for d in range(MAX_DISPLACEMENT):
            taken = [slot_of(mix(k), d, slot_bits) for k in buckets[b]]
            if len(set(taken)) == len(taken) and all(slots[s] == 0 for s in taken):
                for k, s in zip(buckets[b], taken):
                    slots[s] = k
                displacements[b] = d
                break
        else:
            return None
    return displacements, slots


def rows(values, width=100):
    """The values as lines of an initialiser, as many a line as fit width."""
    lines, line = [], "   "
    for value in values:
        if len(line) + len(value) + 2 > width:
            lines.append(line)
            line = "   "
        line += " " + value + ","
    return lines + [line] if values else lines


def table(n, kinds, key_type, model):
    grams = sorted({g for kind in kinds for g in model.get(kind, {})}, key=pack)
    assert all(len(g) == n for g in grams), (n, kinds)
    by_key = {pack(g): g for g in grams}
    bucket_bits, slot_bits, displacements, slots = perfect_hash(list(by_key))
    name = ("unigrams", "bigrams", "trigrams")[n - 1]
    weights = []
    for key in slots:
        gram = by_key.get(key)
        w = [model.get(kind, {}).get(gram, 0) if gram else 0 for kind in kinds]
        assert all(-32768 <= x < 32768 for x in w)
        weights.append("{" + ", ".join(str(x) for x in w) + "}")
    digits = (4, 8, 12)[n - 1]
    kind_list = ", ".join(kinds)
    out = [
        f"// {len(grams)} {name} in {len(slots)} slots: per slot its key and the weights of",
        f"// {kind_list}.",
        f"inline constexpr jfont_phrase_table<{key_type}, {bucket_bits}, {slot_bits}, "
        f"{len(kinds)}> jfont_phrase_{name} = {{",
        "  {{",
        *rows([str(d) for d in displacements]),
        "  }},",
        "  {{",
        *rows([f"0x{k:0{digits}X}" for k in slots]),
        "  }},",
        "  {{",
        *rows(weights),
        "  }},",
        "};",
    ]
    size = 2 * len(displacements) + (KEY_BYTES[n] + 2 * len(kinds)) * len(slots)
    return out, size


HEAD = """\
// Generated by tools/make_phrase_model.py from the npm package budoux {version}; do not edit.
// BudouX's Japanese phrase model (Copyright Google LLC, under the Apache
// License 2.0, whose text is LICENSE.budoux beside this file): the weight of
// each character n-gram at each place around a possible break, {entries}
// weights in three perfect hash tables of {size} bytes. An n-gram's key packs
// its characters 16 bits each, first character highest; a key's bucket is the
// top bits of jfont_phrase_mix(key), and its one slot the top bits of
// (mix ^ displacement) * jfont_phrase_spread. A slot that holds another key,
// or 0, means the n-gram has no weight.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every weight of the model added up: a break scores the weights of its
// n-grams less half of this.
inline constexpr int jfont_phrase_total = {total};

inline constexpr std::uint64_t jfont_phrase_spread = 0x{spread:016X};

constexpr std::uint64_t jfont_phrase_mix(std::uint64_t key)
{{
    key ^= key >> 33;
    key *= 0x{mix:016X}u;
    return key ^ key >> 33;
}}

template <typename Key, int BucketBits, int SlotBits, int Kinds>
struct jfont_phrase_table {{
    static constexpr int bucket_bits = BucketBits, slot_bits = SlotBits, kinds = Kinds;
    std::array<std::uint16_t, std::size_t{{1}} << BucketBits> displacements;
    std::array<Key, std::size_t{{1}} << SlotBits> keys;
    std::array<std::array<std::int16_t, Kinds>, std::size_t{{1}} << SlotBits> weights;
}};
"""


def generate(model, version):
    known = {kind for _, kinds, _ in ORDERS for kind in kinds}
    assert set(model) <= known, sorted(set(model) - known)
    body, size = [], 0
    for n, kinds, key_type in ORDERS:
        lines, table_size = table(n, kinds, key_type, model)
        body += [""] + lines
        size += table_size
    body += ["", "// What the three tables take.",
             f"inline constexpr std::size_t jfont_phrase_bytes = {size};",
             "static_assert(sizeof jfont_phrase_unigrams + sizeof jfont_phrase_bigrams +",
             "                  sizeof jfont_phrase_trigrams ==",
             "              jfont_phrase_bytes);"]
    entries = sum(len(weights) for weights in model.values())
    total = sum(sum(weights.values()) for weights in model.values())
    head = HEAD.format(version=version, entries=entries, size=f"{size:,}",
                       total=total, spread=SPREAD, mix=MIX)
    return (head + "\n".join(body) + "\n").encode("utf-8"), size


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("budoux", help="the npm package's folder (node_modules/budoux)")
    ap.add_argument("--out", default=os.path.join(REPO, "src", "jfont", "layout",
                                                  "phrase_model.h"),
                    help="header to write (default: src/jfont/layout/phrase_model.h)")
    args = ap.parse_args(argv)
    model, version = read_model(args.budoux)
    data, size = generate(model, version)
    write_atomically(args.out, data)
    print(f"make_phrase_model: {args.out}: budoux {version}, tables of {size} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
