// A cell's bitmaps, the one place that says what an effect draws. A glyph's
// ink is 64 bits, bit c of byte r for the pixel in column c of row r. A
// shadow is that ink one pixel right of and below the glyph; an outline is
// the ink grown by a pixel on all eight sides, a cell of 10 x 10 whose
// corner lies a pixel left of and above the glyph's. The blit store, the
// renderer's textures and the direct writes all take their masks from here.
#pragma once

#include "font/glyph.h"

#include <array>
#include <bit>
#include <cstdint>

inline constexpr int jfont_max_scale = 8;

enum class jfont_cell_kind : std::uint8_t {
    glyph,   // the cell itself
    outline, // the ink grown by a pixel all round: a cell of 10 x 10
    shadow,  // the ink, drawn one pixel right of and below the glyph
};

inline constexpr int jfont_cell_kinds = 3;

// The width and height in pixels of a cell of kind at scale.
constexpr int jfont_cell_size(jfont_cell_kind kind, int scale)
{
    return (kind == jfont_cell_kind::outline ? jfont_cell + 2 : jfont_cell) * scale;
}

// Where a mask's corner lies from its glyph's, in font pixels, across and down.
constexpr int jfont_mask_corner(jfont_cell_kind kind)
{
    return kind == jfont_cell_kind::outline ? -1 : kind == jfont_cell_kind::shadow ? 1 : 0;
}

// Row r of a glyph's ink, and of its shadow's, which is the same ink moved.
struct jfont_glyph_rows {
    std::uint64_t ink;
    static constexpr int side = jfont_cell;
    static constexpr int max_width = side;
    static constexpr int width() { return side; }
    static constexpr int height() { return side; }
    constexpr unsigned operator[](int r) const { return unsigned(ink >> (8 * r) & 0xFF); }
};

// An outline's 10 rows of 10 bits, worked out from the glyph's 64 bits a
// word at a time, four rows of 16 bits a word. As a ring, the part under the
// glyph's own ink is left out: a pass of glyphs covers it anyway, so a writer
// that draws the glyphs after it writes fewer pixels for the same picture.
struct jfont_outline_rows {
    static constexpr int side = jfont_cell + 2;
    static constexpr int max_width = side;
    static constexpr int width() { return side; }
    static constexpr int height() { return side; }
    std::array<std::uint64_t, 3> words; // rows 0-3, 4-7, 8-9
    constexpr unsigned operator[](int r) const { return unsigned(words[r / 4] >> (16 * (r % 4)) & 0xFFFF); }

    // Four rows of 8 bits (32 bits) spread to four of 16.
    static constexpr std::uint64_t spread(std::uint64_t x)
    {
        x = (x | x << 16) & 0x0000FFFF0000FFFFu;
        return (x | x << 8) & 0x00FF00FF00FF00FFu;
    }

    constexpr jfont_outline_rows(std::uint64_t ink, bool ring) : words{}
    {
        const std::uint64_t a = spread(ink & 0xFFFFFFFFu), b = spread(ink >> 32); // glyph rows 0-3, 4-7
        // Each row grown a column each way (mask column c + 1 is glyph column c) ...
        const std::uint64_t ga = a | a << 1 | a << 2, gb = b | b << 1 | b << 2;
        // ... and a row each way: mask row r + 1 is glyph row r.
        words = {ga | ga << 16 | ga << 32, gb | gb << 16 | gb << 32 | ga >> 32 | ga >> 48, gb >> 32 | gb >> 48};
        if (ring)
            words[0] &= ~(a << 17), words[1] &= ~((b << 16 | a >> 48) << 1), words[2] &= ~(b >> 48 << 1);
    }
};

// A mask's rows of either kind, for the writers that take any: row r of the
// mask of kind (a glyph's own ink for glyph and shadow).
struct jfont_mask_rows {
    std::array<std::uint16_t, jfont_cell + 2> rows{};
    int side = jfont_cell;

    constexpr jfont_mask_rows(std::uint64_t ink, jfont_cell_kind kind)
    {
        if (kind == jfont_cell_kind::outline) {
            const jfont_outline_rows outline(ink, false);
            side = outline.side;
            for (int r = 0; r < side; ++r)
                rows[r] = std::uint16_t(outline[r]);
        } else {
            for (int r = 0; r < jfont_cell; ++r)
                rows[r] = std::uint16_t(jfont_glyph_rows{ink}[r]);
        }
    }
    static constexpr int max_width = jfont_cell + 2;
    constexpr int width() const { return side; }
    constexpr int height() const { return side; }
    constexpr unsigned operator[](int r) const { return rows[r]; }
};

// The part of a mask that shows, in font pixels from the mask's corner: an
// effect is drawn from there only, and not at all when it is empty (w 0).
struct jfont_mask_box {
    std::uint8_t x = 0, y = 0, w = 0, h = 0;
};

constexpr jfont_mask_box jfont_box_of(const jfont_mask_rows& mask)
{
    int left = mask.side, right = -1, top = mask.side, bottom = -1;
    for (int r = 0; r < mask.side; ++r)
        if (const unsigned bits = mask[r]) {
            top = top < r ? top : r, bottom = r;
            const int first = std::countr_zero(bits), last = 31 - std::countl_zero(bits);
            left = left < first ? left : first, right = right > last ? right : last;
        }
    if (right < 0)
        return {};
    return {std::uint8_t(left), std::uint8_t(top), std::uint8_t(right - left + 1), std::uint8_t(bottom - top + 1)};
}

// A cell's two effect boxes, worked out with its ink.
struct jfont_effect_boxes {
    jfont_mask_box outline, shadow;

    constexpr const jfont_mask_box& of(jfont_cell_kind kind) const
    {
        return kind == jfont_cell_kind::outline ? outline : shadow;
    }
};

// Worked out from the ink's bounds: a shadow's box is the ink's own, an
// outline's the same grown by a pixel on each side, in the mask's corner
// a pixel up and left.
constexpr jfont_effect_boxes jfont_boxes_of(std::uint64_t ink)
{
    if (!ink)
        return {};
    std::uint64_t columns = ink | ink >> 32;
    columns |= columns >> 16;
    columns |= columns >> 8;
    const int left = std::countr_zero(unsigned(columns & 0xFF)), right = 7 - std::countl_zero(std::uint8_t(columns));
    const int top = std::countr_zero(ink) / 8, bottom = 7 - std::countl_zero(ink) / 8;
    const auto w = std::uint8_t(right - left + 1), h = std::uint8_t(bottom - top + 1);
    return {{std::uint8_t(left), std::uint8_t(top), std::uint8_t(w + 2), std::uint8_t(h + 2)},
            {std::uint8_t(left), std::uint8_t(top), w, h}};
}

// The same as the masks' own rows give them.
constexpr bool jfont_boxes_hold(std::uint64_t ink)
{
    const jfont_effect_boxes quick = jfont_boxes_of(ink);
    const jfont_mask_box outline = jfont_box_of(jfont_mask_rows(ink, jfont_cell_kind::outline));
    const jfont_mask_box shadow = jfont_box_of(jfont_mask_rows(ink, jfont_cell_kind::shadow));
    auto same = [](jfont_mask_box a, jfont_mask_box b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return same(quick.outline, outline) && same(quick.shadow, shadow);
}

static_assert(jfont_boxes_hold(0) && jfont_boxes_hold(1) && jfont_boxes_hold(std::uint64_t{1} << 63));
static_assert(jfont_boxes_hold(0x8142241818244281u) && jfont_boxes_hold(0x00000000FF000000u));
static_assert(jfont_boxes_hold(0x0101010101010101u) && jfont_boxes_hold(0x0000100000000000u));

// Where an effect of kind draws its mask's box, in font pixels: the part of
// the mask it copies (from the mask's corner), and where that part goes from
// the glyph's corner.
struct jfont_mask_place {
    int x, y, w, h; // in the mask
    int dx, dy;     // from the glyph's corner
};

constexpr jfont_mask_place jfont_place_mask(jfont_mask_box box, jfont_cell_kind kind)
{
    const int corner = jfont_mask_corner(kind);
    return {box.x, box.y, box.w, box.h, corner + box.x, corner + box.y};
}

// ---- A font file's glyphs, of any size up to jfont_max_glyph_side ---------------------

inline constexpr int jfont_max_glyph_side = 32; // a file glyph's widest and tallest, in pixels

// A glyph of a font file, or a mask of its effects, row by row: bit c of
// row r for column c. The same rule as the sheets' cells: a shadow is the
// glyph's rows moved; an outline the rows grown by a pixel on all eight
// sides, two rows and two columns more, its corner a pixel up and left.
struct jfont_wide_rows {
    static constexpr int max_width = jfont_max_glyph_side + 2;
    std::array<std::uint64_t, jfont_max_glyph_side + 2> rows{};
    int w = 0, h = 0;
    constexpr int width() const { return w; }
    constexpr int height() const { return h; }
    constexpr std::uint64_t operator[](int r) const { return rows[std::size_t(r)]; }
};

// The outline of the glyph's rows; as a ring, less the glyph's own ink.
constexpr jfont_wide_rows jfont_wide_outline(const jfont_wide_rows& glyph, bool ring)
{
    jfont_wide_rows out;
    out.w = glyph.w + 2, out.h = glyph.h + 2;
    for (int r = 0; r < glyph.h; ++r) {
        const std::uint64_t row = glyph.rows[std::size_t(r)];
        const std::uint64_t grown = row | row << 1 | row << 2; // columns c, c + 1, c + 2: around c + 1
        for (int k = 0; k < 3; ++k)
            out.rows[std::size_t(r + k)] |= grown;
    }
    if (ring)
        for (int r = 0; r < glyph.h; ++r)
            out.rows[std::size_t(r + 1)] &= ~(glyph.rows[std::size_t(r)] << 1);
    return out;
}

// The part of a mask that shows, from its rows.
template <typename Rows>
constexpr jfont_mask_box jfont_box_of_rows(const Rows& mask)
{
    int left = mask.width(), right = -1, top = mask.height(), bottom = -1;
    for (int r = 0; r < mask.height(); ++r)
        if (const std::uint64_t bits = mask[r]) {
            top = top < r ? top : r, bottom = r;
            const int first = std::countr_zero(bits), last = 63 - std::countl_zero(bits);
            left = left < first ? left : first, right = right > last ? right : last;
        }
    if (right < 0)
        return {};
    return {std::uint8_t(left), std::uint8_t(top), std::uint8_t(right - left + 1), std::uint8_t(bottom - top + 1)};
}

// The wide rule and the sheets' agree on an 8 x 8 glyph.
constexpr bool jfont_wide_agrees(std::uint64_t ink)
{
    jfont_wide_rows glyph;
    glyph.w = glyph.h = jfont_cell;
    for (int r = 0; r < jfont_cell; ++r)
        glyph.rows[std::size_t(r)] = jfont_glyph_rows{ink}[r];
    const jfont_wide_rows whole = jfont_wide_outline(glyph, false), ring = jfont_wide_outline(glyph, true);
    const jfont_outline_rows sheet_whole(ink, false), sheet_ring(ink, true);
    for (int r = 0; r < jfont_outline_rows::side; ++r)
        if (whole[r] != sheet_whole[r] || ring[r] != sheet_ring[r])
            return false;
    return true;
}

static_assert(jfont_wide_agrees(1) && jfont_wide_agrees(0x8142241818244281u) && jfont_wide_agrees(~std::uint64_t{0}));

// The outline as a ring and whole agree, the ring being the whole less the
// glyph's own ink, which lies a pixel right of and below the mask's corner.
constexpr bool jfont_outline_ring_holds(std::uint64_t ink)
{
    const jfont_outline_rows whole(ink, false), ring(ink, true);
    for (int r = 0; r < jfont_outline_rows::side; ++r) {
        const unsigned own = r >= 1 && r <= jfont_cell ? jfont_glyph_rows{ink}[r - 1] << 1 : 0;
        if (ring[r] != (whole[r] & ~own))
            return false;
    }
    return true;
}

static_assert(jfont_outline_rows(1, false)[0] == 0b111 && jfont_outline_rows(1, false)[2] == 0b111);
static_assert(jfont_outline_rows(1, false)[3] == 0 && jfont_outline_rows(1, true)[1] == 0b101);
static_assert(jfont_outline_rows(std::uint64_t{0x80} << 56, false)[9] == 0x380);
static_assert(jfont_outline_ring_holds(1) && jfont_outline_ring_holds(std::uint64_t{0x80} << 56));
static_assert(jfont_outline_ring_holds(0x8142241818244281u) && jfont_outline_ring_holds(~std::uint64_t{0}));
static_assert(jfont_boxes_of(0).outline.w == 0 && jfont_boxes_of(0).shadow.w == 0);
static_assert(jfont_boxes_of(1).outline.w == 3 && jfont_boxes_of(1).outline.x == 0);
static_assert(jfont_boxes_of(std::uint64_t{1} << 63).shadow.x == 7 && jfont_boxes_of(std::uint64_t{1} << 63).shadow.y == 7);
