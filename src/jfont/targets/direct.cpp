// The direct target: each glyph's ink bits written into the destination's
// pixels, its cells and effects at every scale, cut to the clip rectangle,
// in the value that SDL's blit would map its colour to. The values, one for
// each ink of the call, are worked out from the faces' palettes and the
// run's colours at each call. No heap, no call a pixel: a writer for each
// size of pixel, chosen once a call.
#include "targets/direct.h"
#include "font/bitmaps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Whether two colours are alike, alpha and all, as SDL compares palettes.
bool same(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The value that a blit writes on dst for a source pixel of colour c at
// index of a palettised source: false when only the blit can tell.
//
// NOTE: on a palettised destination SDL writes the entry nearest to c (the
// first of equals), unless the two palettes are the same, when it copies
// the index as it is. Where dst's entry at index is c both come to index,
// unless an earlier entry is c too: which SDL writes then depends on the
// whole palettes, and is left to the blit.
bool indexed_value(SDL_Surface* dst, const jfont_pixels& view, int index, SDL_Color c, Uint32& out)
{
    out = jfont_map_colour(dst, c);
    return index >= view.colours || !same(jfont_palette_entry(dst, index), c) || out == Uint32(index);
}

// The value that a blit from the true-colour src writes on dst for raw.
// NOTE: on a palettised destination SDL's keyed blits from true colour
// differ between releases (2.26's draws nothing from 24 bits), so those
// are left to the blit.
bool raw_value(const SDL_Surface* src, Uint32 raw, SDL_Surface* dst, const jfont_pixels& view,
               Uint32& out)
{
    if (view.colours > 0)
        return false;
    Uint8 r, g, b, a;
    jfont_get_rgba(src, raw, &r, &g, &b, &a);
    out = jfont_map_colour(dst, SDL_Color{r, g, b, SDL_ALPHA_OPAQUE});
    return true;
}

// The value that the face's ink is drawn in on dst, in its own colours or
// in colour when one is given (the run's, or its markup's); false when its
// blits draw it in more than one, or only the blit can tell.
bool ink_value(const jfont_sheet_face& face, SDL_Surface* dst, const jfont_pixels& view,
               const SDL_Color* colour, Uint32& out)
{
    const jfont_face_ink& ink = face.ink;
    out = 0;
    if (!ink.masked)
        return false;
    if (ink.count == 0) // nothing of it is drawn
        return true;
    if (!ink.indexed) // a true-colour face keeps its colours
        return raw_value(face.surface, ink.value, dst, view, out);
    if (int(ink.value) >= face.own_count)
        return false;
    // A colour is given to every index but the key, as a palette is coloured.
    const SDL_Color c = colour ? SDL_Color{colour->r, colour->g, colour->b, SDL_ALPHA_OPAQUE}
                               : face.own[ink.value];
    if (ink.count > 1) {
        // Several indices in one colour (a colour gives them one): one
        // value, unless the blit might copy the indices as they are.
        for (int word = 0; word < 4; ++word)
            for (std::uint64_t bits = ink.used[word]; bits; bits &= bits - 1) {
                const int i = word * 64 + std::countr_zero(bits);
                if ((!colour && !same(face.own[std::size_t(i)], c)) ||
                    (i < view.colours && same(jfont_palette_entry(dst, i), c)))
                    return false;
            }
    }
    return indexed_value(dst, view, int(ink.value), c, out);
}

// The value that a font file's glyphs are drawn in on dst, in colour, or
// white when none is given, as a blit of the store's cells of them (a
// palette of the key and one entry) writes it.
bool file_ink_value(SDL_Surface* dst, const jfont_pixels& view, const SDL_Color* colour, Uint32& out)
{
    const SDL_Color c = colour ? SDL_Color{colour->r, colour->g, colour->b, SDL_ALPHA_OPAQUE}
                               : SDL_Color{255, 255, 255, SDL_ALPHA_OPAQUE};
    return indexed_value(dst, view, 1, c, out);
}

// The value of each face's glyphs on dst, by the ink of the run (0: the
// run's own colour for the face).
using ink_values = std::array<std::array<Uint32, jfont_max_faces>, jfont_max_inks + 1>;

// Where a call writes: the destination's pixels and its clip rectangle.
struct target {
    Uint8* pixels;
    std::int64_t pitch;
    std::int64_t left, top, right, bottom;
};

template <int Bytes>
inline void put(Uint8* p, Uint32 v)
{
    if constexpr (Bytes == 1) {
        *p = Uint8(v);
    } else if constexpr (Bytes == 2) {
        const auto w = Uint16(v);
        std::memcpy(p, &w, 2);
    } else if constexpr (Bytes == 3) {
        // As SDL lays a 24-bit pixel out: its low byte first on a little-endian machine.
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            p[0] = Uint8(v), p[1] = Uint8(v >> 8), p[2] = Uint8(v >> 16);
        } else {
            p[0] = Uint8(v >> 16), p[1] = Uint8(v >> 8), p[2] = Uint8(v);
        }
    } else {
        std::memcpy(p, &v, 4);
    }
}

template <int Bytes>
inline void fill(Uint8* p, std::int64_t count, Uint32 v)
{
    if constexpr (Bytes == 1) {
        std::memset(p, int(v & 0xFF), std::size_t(count));
    } else {
        for (std::int64_t i = 0; i < count; ++i)
            put<Bytes>(p + i * Bytes, v);
    }
}

// Where each bit of a cell's 64 lies from the cell's corner, in bytes of
// a destination of pitch: worked out again only when the pitch changes.
using cell_offsets = std::array<std::int64_t, jfont_cell * jfont_cell>;

// NOTE: one table for each thread, so that threads drawing on surfaces of
// other pitches at once each keep their own.
template <int Bytes>
const cell_offsets& offsets_of(std::int64_t pitch)
{
    thread_local cell_offsets at{};
    thread_local std::int64_t at_pitch = 0;
    if (pitch != at_pitch) {
        for (int i = 0; i < jfont_cell * jfont_cell; ++i)
            at[i] = i / jfont_cell * pitch + i % jfont_cell * Bytes;
        at_pitch = pitch;
    }
    return at;
}

// A glyph's 8 x 8 ink at scale 1, wholly inside the clip rectangle: a
// pixel for each set bit, and nothing for the others.
template <int Bytes>
inline void write_cell(const target& t, const cell_offsets& at, std::uint64_t ink, std::int64_t x,
                       std::int64_t y, Uint32 v)
{
    Uint8* corner = t.pixels + y * t.pitch + x * Bytes;
    for (; ink; ink &= ink - 1)
        put<Bytes>(corner + at[static_cast<unsigned>(std::countr_zero(ink))], v);
}

// A mask at scale n wholly inside the clip rectangle, its corner at (x,
// y): each row's runs of bits, each run n lines of n pixels a bit; at the
// small scales known when compiled (N), each bit's square written whole.
// Rows give each row's bits (32 of a sheet's, 64 of a file's) and how many
// rows and columns they have.
template <int Bytes, int N, typename Rows>
inline void write_scaled(const target& t, const Rows& rows, std::int64_t x, std::int64_t y, int n,
                         Uint32 v)
{
    using bits_type = decltype(rows[0]);
    Uint8* row = t.pixels + y * t.pitch + x * Bytes;
    const std::int64_t down = t.pitch * n;
    for (int r = 0; r < rows.height(); ++r, row += down) {
        if constexpr (N > 0) {
            for (bits_type bits = rows[r]; bits; bits &= bits - 1) {
                Uint8* p = row + std::countr_zero(bits) * N * Bytes;
                for (int k = 0; k < N; ++k, p += t.pitch)
                    for (int j = 0; j < N; ++j)
                        put<Bytes>(p + j * Bytes, v);
            }
            continue;
        }
        for (bits_type bits = rows[r]; bits;) {
            const int first = std::countr_zero(bits);
            const int run = std::countr_one(bits_type(bits >> first));
            bits &= ~(((bits_type{1} << run) - 1) << first);
            Uint8* p = row + std::int64_t{first} * n * Bytes;
            for (int k = 0; k < n; ++k, p += t.pitch)
                fill<Bytes>(p, std::int64_t{run} * n, v);
        }
    }
}

// Any mask at scale n with its corner at (x, y), cut to the clip
// rectangle: the lines of each row that lie inside it; a mask that lies
// inside across has each bit's n pixels written on each of them (N of
// them, when N is known), and any other each row's runs of bits as spans,
// cut once.
template <int Bytes, int N, typename Rows>
void write_rows(const target& t, const Rows& rows, std::int64_t x, std::int64_t y, int n, Uint32 v)
{
    using bits_type = decltype(rows[0]);
    struct span {
        std::int64_t from, to;
    };
    const bool across = x >= t.left && x + std::int64_t{rows.width()} * n <= t.right;
    for (int r = 0; r < rows.height(); ++r) {
        bits_type bits = rows[r];
        if (!bits)
            continue;
        const std::int64_t top = std::max(y + std::int64_t{r} * n, t.top);
        const std::int64_t bottom = std::min(y + std::int64_t{r + 1} * n, t.bottom);
        if (top >= bottom)
            continue;
        if (across) {
            for (std::int64_t line = top; line < bottom; ++line) {
                Uint8* row = t.pixels + line * t.pitch + x * Bytes;
                for (bits_type b = bits; b; b &= b - 1) {
                    Uint8* p = row + std::int64_t{std::countr_zero(b)} * n * Bytes;
                    if constexpr (N > 0) {
                        for (int j = 0; j < N; ++j)
                            put<Bytes>(p + j * Bytes, v);
                    } else {
                        fill<Bytes>(p, n, v);
                    }
                }
            }
            continue;
        }
        std::array<span, (Rows::max_width + 1) / 2> spans; // a run and a gap at least each
        int count = 0;
        while (bits) {
            const int first = std::countr_zero(bits);
            const int run = std::countr_one(bits_type(bits >> first));
            bits &= ~(((bits_type{1} << run) - 1) << first);
            const std::int64_t from = std::max(x + std::int64_t{first} * n, t.left);
            const std::int64_t to = std::min(x + std::int64_t{first + run} * n, t.right);
            if (from < to)
                spans[count++] = {from, to};
        }
        for (std::int64_t line = top; line < bottom; ++line) {
            Uint8* row = t.pixels + line * t.pitch;
            for (int i = 0; i < count; ++i)
                fill<Bytes>(row + spans[i].from * Bytes, spans[i].to - spans[i].from, v);
        }
    }
}

// The glyphs at scale 1 with no effect, each cell's ink straight from its
// sheet's masks; each in its ink of markup when Inked, else all in ink 0.
template <int Bytes, bool Inked>
void draw_plain(const target& t, std::span<const jfont_placed> glyphs, const jfont_source& source,
                const ink_values& ink)
{
    const cell_offsets& at = offsets_of<Bytes>(t.pitch);
    // By a glyph's face id, glyphs given up (jfont_no_face) and all: its
    // face's bits, null where nothing is drawn.
    std::array<const std::uint64_t*, 4> masks{};
    std::array<std::array<Uint32, 4>, Inked ? jfont_max_inks + 1 : 1> value{};
    for (int s = 0; s < 2; ++s)
        if (source.faces[std::size_t(s)].present()) {
            masks[s] = source.faces[std::size_t(s)].sheet.bits.data();
            for (std::size_t i = 0; i < value.size(); ++i)
                value[i][s] = ink[i][s];
        }
    // Where a cell's corner may lie for the cell to be wholly inside: x -
    // left within across, y - top within down, each one unsigned comparison.
    // Inside a clip rectangle within 16 bits, a cell is within reach; with
    // no room for a cell, or beyond 16 bits, left lies so far off that none is.
    const std::int64_t across = t.right - t.left - jfont_cell, down = t.bottom - t.top - jfont_cell;
    const bool room = across >= 0 && down >= 0 && t.right <= INT16_MAX && t.bottom <= INT16_MAX;
    const std::int64_t left = room ? t.left : INT64_MIN / 2;
    const std::uint64_t room_across = room ? std::uint64_t(across) : 0, room_down = room ? std::uint64_t(down) : 0;
    for (const jfont_placed& p : glyphs) {
        const unsigned sheet = p.glyph.face & 3u;
        if (!masks[sheet])
            continue;
        const std::uint64_t mask = masks[sheet][p.glyph.index];
        if (!mask)
            continue;
        const std::int64_t x = p.x, y = p.y;
        if (std::uint64_t(x - left) <= room_across && std::uint64_t(y - t.top) <= room_down)
            write_cell<Bytes>(t, at, mask, x, y, value[Inked ? p.glyph.ink % value.size() : 0][sheet]);
        else if (jfont_in_reach(x, y))
            write_rows<Bytes, 1>(t, jfont_glyph_rows{mask}, x, y, 1, value[Inked ? p.glyph.ink % value.size() : 0][sheet]);
    }
}

// The call's passes, Bytes a pixel, at scale N when it is one of the few
// that have writers of their own (0 for any other).
template <int Bytes, int N>
void draw(const target& t, const jfont_run& run, const jfont_source& source, const ink_values& ink,
          bool inked, Uint32 effect)
{
    const int n = N > 0 ? N : run.look.scale;
    const jfont_passes passes = jfont_passes_of(run.look);
    if (N == 1 && passes.count == 1) { // the plain glyphs: most calls
        if (inked)
            draw_plain<Bytes, true>(t, run.glyphs, source, ink);
        else
            draw_plain<Bytes, false>(t, run.glyphs, source, ink);
        return;
    }
    for (int pass = 0; pass < passes.count; ++pass) {
        const jfont_cell_kind kind = passes.kinds[pass];
        const int corner = jfont_mask_corner(kind);
        const int side = jfont_cell_size(kind, n);
        const cell_offsets& at = offsets_of<Bytes>(t.pitch);
        for (const jfont_placed& p : run.glyphs) {
            if (p.glyph.face >= 2 || !jfont_in_reach(p.x, p.y))
                continue;
            const jfont_face& face = source.faces[p.glyph.face];
            if (!face.present())
                continue;
            const std::uint64_t mask = face.sheet.bits[p.glyph.index];
            if (!mask)
                continue;
            const std::int64_t x = std::int64_t{p.x} + corner * n, y = std::int64_t{p.y} + corner * n;
            const bool inside = x >= t.left && y >= t.top && x + side <= t.right && y + side <= t.bottom;
            const Uint32 v = kind == jfont_cell_kind::glyph ? ink[p.glyph.ink % ink.size()][p.glyph.face] : effect;
            if (kind == jfont_cell_kind::outline) {
                const jfont_outline_rows rows(mask, true);
                if (inside)
                    write_scaled<Bytes, N>(t, rows, x, y, n, v);
                else
                    write_rows<Bytes, N>(t, rows, x, y, n, v);
            } else if (!inside) {
                write_rows<Bytes, N>(t, jfont_glyph_rows{mask}, x, y, n, v);
            } else if (N == 1) {
                write_cell<Bytes>(t, at, mask, x, y, v);
            } else {
                write_scaled<Bytes, N>(t, jfont_glyph_rows{mask}, x, y, n, v);
            }
        }
    }
}

// The passes of a run of a font of files, Bytes a pixel, at scale N when it
// is one of the few that have writers of their own (0 for any other): each
// glyph's rows where the font puts it, its effect from the same rows.
template <int Bytes, int N>
void draw_files(const target& t, const jfont_run& run, const jfont_source& source, const ink_values& ink,
                Uint32 effect)
{
    const int n = N > 0 ? N : run.look.scale;
    const jfont_passes passes = jfont_passes_of(run.look);
    for (int pass = 0; pass < passes.count; ++pass) {
        const jfont_cell_kind kind = passes.kinds[pass];
        const int corner = jfont_mask_corner(kind);
        for (const jfont_placed& p : run.glyphs) {
            if (p.glyph.face >= source.count || !jfont_in_reach(p.x, p.y))
                continue;
            const jfont_face& face = source.faces[p.glyph.face];
            const jfont_file_glyph& g = face.file.glyphs[p.glyph.index];
            if (g.w == 0 || g.h == 0)
                continue;
            jfont_wide_rows rows = face.file.rows_of(g);
            if (kind == jfont_cell_kind::outline)
                rows = jfont_wide_outline(rows, true);
            const std::int64_t x = std::int64_t{p.x} + (g.left + corner) * n;
            const std::int64_t y = std::int64_t{p.y} + (face.drop + g.top + corner) * n;
            const bool inside = x >= t.left && y >= t.top && x + std::int64_t{rows.w} * n <= t.right &&
                                y + std::int64_t{rows.h} * n <= t.bottom;
            const Uint32 v = kind == jfont_cell_kind::glyph ? ink[p.glyph.ink % ink.size()][p.glyph.face] : effect;
            if (inside)
                write_scaled<Bytes, N>(t, rows, x, y, n, v);
            else
                write_rows<Bytes, N>(t, rows, x, y, n, v);
        }
    }
}

template <int Bytes>
void draw_at(const target& t, const jfont_run& run, const jfont_source& source, const ink_values& ink,
             bool inked, Uint32 effect)
{
    if (!source.sheets) {
        switch (run.look.scale) {
        case 1: draw_files<Bytes, 1>(t, run, source, ink, effect); break;
        case 2: draw_files<Bytes, 2>(t, run, source, ink, effect); break;
        default: draw_files<Bytes, 0>(t, run, source, ink, effect); break;
        }
        return;
    }
    switch (run.look.scale) {
    case 1: draw<Bytes, 1>(t, run, source, ink, inked, effect); break;
    case 2: draw<Bytes, 2>(t, run, source, ink, inked, effect); break;
    case 3: draw<Bytes, 3>(t, run, source, ink, inked, effect); break;
    default: draw<Bytes, 0>(t, run, source, ink, inked, effect); break;
    }
}

} // namespace

bool jfont_draw_direct(SDL_Surface* dst, const jfont_run& run, const jfont_source& source)
{
    if (jfont_switch.blit_only)
        return false;
    if (run.glyphs.empty())
        return true;
    jfont_pixels view;
    if (!jfont_writable(dst, view))
        return false;
    // Each face's ink on dst, by the run's inks. A face whose ink only the
    // blits can draw sends the call to them, if the call draws from it.
    ink_values ink{};
    SDL_Surface* probe = nullptr;
    unsigned blitted = 0; // the faces that only the blits draw
    for (int s = 0; s < source.count; ++s) {
        const jfont_face& face = source.faces[std::size_t(s)];
        if (!face.present())
            continue;
        const bool file = face.kind == jfont_face_kind::file;
        probe = file ? dst : face.sheet.surface;
        const auto value_of = [&](const SDL_Color* colour, Uint32& out) {
            return file ? file_ink_value(dst, view, colour, out) : ink_value(face.sheet, dst, view, colour, out);
        };
        const bool coloured = run.look.coloured[std::size_t(s)] && (file || face.sheet.own_count > 0);
        bool mapped = value_of(coloured ? &run.look.colour[std::size_t(s)] : nullptr, ink[0][std::size_t(s)]);
        for (int i = 0; i < run.inks.count && mapped; ++i) {
            const jfont_rgb c = run.inks.colours[std::size_t(i)];
            const SDL_Color colour{c.r, c.g, c.b, SDL_ALPHA_OPAQUE};
            mapped = value_of(&colour, ink[std::size_t(i) + 1][std::size_t(s)]);
        }
        if (!mapped)
            blitted |= 1u << s;
    }
    if (!probe) // no face: nothing is drawn
        return true;
    if (blitted)
        for (const jfont_placed& p : run.glyphs)
            if (blitted >> p.glyph.face & 1)
                return false;
    Uint32 effect = 0;
    if (run.look.effect != JFONT_EFFECT_NONE &&
        !indexed_value(dst, view, 1, run.look.effect_colour, effect))
        return false; // the store's masks draw index 1 of their palette in the effect's colour
    if (!jfont_unlocked(dst, probe)) // last: on SDL 1.2 it asks a blit (a file's font, of dst onto itself)
        return false;
    const target t{view.pixels, view.pitch, view.clip.x, view.clip.y,
                   std::int64_t{view.clip.x} + view.clip.w, std::int64_t{view.clip.y} + view.clip.h};
    const bool inked = run.inks.count > 0;
    switch (view.bytes) {
    case 1: draw_at<1>(t, run, source, ink, inked, effect); break;
    case 2: draw_at<2>(t, run, source, ink, inked, effect); break;
    case 3: draw_at<3>(t, run, source, ink, inked, effect); break;
    default: draw_at<4>(t, run, source, ink, inked, effect); break;
    }
    return true;
}
