// Reading a glyph sheet into a face, and working out as it loads what the
// targets read of it: each cell's ink, its colours, and whether its ink is
// one value that the direct writes can draw.
#include "font/face.h"
#include "font/bmp_check.h"
#include "font/file_face.h"
#include "font/glyph_map.h"
#include "font/kanji_map.h"
#include "font/pixels.h"
#include "font/sheet_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

jfont_grid jfont_grid_of(int id)
{
    return id == jfont_kanji_face ? jfont_kanji_grid : jfont_byte_grid;
}

namespace {

// SDL's error as it stands, with what first: the file a failure was of.
void prefix_error(const char* what)
{
    char reason[256];
    std::strncpy(reason, SDL_GetError(), sizeof reason - 1);
    reason[sizeof reason - 1] = '\0';
    SDL_SetError("%s: %s", what, reason);
}

} // namespace

// NOTE: the key is taken from the sheet's own format (palette index 0, or
// black's pixel value), never from the display's: on an 8-bit display whose
// palette has black elsewhere than at index 0, the display's black is some
// other index of the sheet, and every glyph would be a box.
SDL_Surface* jfont_read_sheet(jfont_stream* file)
{
    if (!file)
        return nullptr;
    jfont_bmp_verdict verdict;
    jfont_stream* checked = jfont_checked_bmp(file, &verdict);
    if (!checked) {
        switch (verdict) {
        case jfont_bmp_verdict::bad_size: SDL_SetError("a BMP of no pixels, or of more rows than SDL reads"); break;
        case jfont_bmp_verdict::truncated: SDL_SetError("a BMP that ends before the pixels its header claims"); break;
        default: SDL_SetError("not a BMP file"); break;
        }
        return nullptr;
    }
    SDL_ClearError(); // SDL2's loader takes an error already set for one of its own
    SDL_Surface* sheet = jfont_load_bmp(checked);
    if (!sheet) {
        if (!*SDL_GetError())
            SDL_SetError("not a BMP that SDL reads");
        return nullptr;
    }
    SDL_Color palette[256];
    if (!jfont_set_key(sheet, jfont_palette(sheet, palette) > 0 ? 0 : jfont_map_rgb(sheet, 0, 0, 0))) {
        jfont_free_surface(sheet);
        return nullptr; // SDL says why
    }
    return sheet;
}

SDL_Surface* jfont_open_sheet(const char* path, int id)
{
    jfont_stream* file = jfont_open_file(path);
    if (!file)
        return nullptr; // the error names the path
    SDL_Surface* sheet = jfont_read_sheet(file);
    if (!sheet) {
        prefix_error(path);
        return nullptr;
    }
    // A full-width sheet holds the whole grid: one smaller (a byte sheet
    // given for it, say) would lose most of its characters.
    const jfont_grid grid = jfont_grid_of(id);
    if (id == jfont_kanji_face && (sheet->w < grid.columns * jfont_cell || sheet->h < grid.rows * jfont_cell)) {
        SDL_SetError("%s: %d x %d pixels, smaller than a full-width sheet's %d x %d", path, sheet->w,
                     sheet->h, grid.columns * jfont_cell, grid.rows * jfont_cell);
        jfont_free_surface(sheet);
        return nullptr;
    }
    return sheet;
}

namespace {

// What the ink of the face's cells is, read as SDL's blits read it: every
// cell's bits, and whether its blits draw every inked pixel in one value
// (only a sheet whose blits copy plainly, with a palette where it has one
// byte a pixel, can).
struct ink_reading {
    jfont_face_ink ink;
    bool one = true;              // a true-colour face's inked pixels are all one value
    bool white = true;            // and all show opaque white
    std::array<bool, 256> seen{}; // a palettised face's indices
};

// NOTE: a template, so that the loop over a palettised sheet's bytes, the
// sheets nearly all are, holds nothing but the compare with the key.
template <bool Indexed>
std::uint64_t read_cell(const jfont_sheet_face& face, const jfont_pixel_reader& reader, jfont_rect cell,
                        ink_reading& reading)
{
    const SDL_Surface* s = reader.surface;
    std::uint64_t bits = 0;
    if constexpr (Indexed) { // no alpha: the key is the index itself
        const int key = reader.keyed ? int(reader.key) : -1;
        bool* seen = reading.seen.data();
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + cell.y * s->pitch + cell.x;
        for (int y = 0; y < cell.h; ++y, line += s->pitch)
            for (int x = 0; x < cell.w; ++x)
                if (line[x] != key) {
                    bits |= std::uint64_t{1} << (8 * y + x);
                    seen[line[x]] = true;
                }
        return bits;
    }
    for (int y = 0; y < cell.h; ++y) {
        for (int x = 0; x < cell.w; ++x) {
            const Uint32 raw = jfont_raw_pixel(s, cell.x + x, cell.y + y);
            if (!reader.inked(raw))
                continue;
            bits |= std::uint64_t{1} << (8 * y + x);
            if (reading.ink.count == 0) {
                reading.ink.count = 1, reading.ink.value = raw;
                reading.white = jfont_argb_of(face, reader, raw) == 0xFFFFFFFF;
            } else if (raw != reading.ink.value) {
                reading.one = false;
                reading.white = reading.white && jfont_argb_of(face, reader, raw) == 0xFFFFFFFF;
            }
        }
    }
    return bits;
}

std::atomic<std::uint64_t> generations{0};

} // namespace

std::uint64_t jfont_new_generation() { return ++generations; }

void jfont_set_sheet(jfont_face& f, int id, SDL_Surface* sheet, std::span<std::uint64_t> bits)
{
    jfont_clear_face(f);
    jfont_sheet_face& face = f.sheet;
    face.grid = jfont_grid_of(id);
    face.bits = bits.first(std::size_t(face.grid.cells()));
    face.surface = sheet;
    if (!sheet)
        return;
    f.kind = jfont_face_kind::sheet;
    f.ascent = face.cell_h, f.descent = 0;
    if (!jfont_lock(sheet)) {
        // NOTE: a sheet that cannot be read shows no ink and no effects; its
        // blits still draw what it holds.
        std::fill(face.bits.begin(), face.bits.end(), 0);
        face.own_count = jfont_palette(sheet, face.own.data());
        return;
    }
    face.own_count = jfont_palette(sheet, face.own.data());
    face.whole = sheet->w >= face.grid.columns * face.cell_w && sheet->h >= face.grid.rows * face.cell_h;
    const jfont_pixel_reader reader(sheet);
    const bool indexed = jfont_bytes_per_pixel(sheet) == 1;
    ink_reading reading;
    reading.ink.indexed = indexed;
    for (int i = 0; i < face.grid.cells(); ++i) {
        const jfont_rect cell = jfont_cell_rect(face, i);
        face.bits[std::size_t(i)] = indexed ? read_cell<true>(face, reader, cell, reading)
                                            : read_cell<false>(face, reader, cell, reading);
    }
    // Whether every pixel that its cells draw shows opaque white: then one
    // texture of it serves its own colours and, modulated, every other.
    if (indexed)
        for (int i = 0; i < 256; ++i)
            reading.white = reading.white && (!reading.seen[std::size_t(i)] ||
                                              jfont_argb_of(face, reader, Uint32(i)) == 0xFFFFFFFF);
    face.white = reading.white;
    jfont_unlock(sheet);

    // The direct writes draw the face's bits in one value where its blits
    // copy its pixels as they are (no alpha: the key is compared whole).
    const int colours = jfont_palette_size(sheet);
    if (!jfont_copies_plainly(sheet) || (indexed && colours == 0))
        return;
    jfont_face_ink& ink = reading.ink;
    if (indexed)
        for (int i = 255; i >= 0; --i)
            if (reading.seen[i]) {
                ink.used[i >> 6] |= std::uint64_t{1} << (i & 63);
                ink.value = Uint32(i); // the lowest, in the end
                ++ink.count;
                // An index beyond the palette maps to nothing SDL promises.
                reading.one = reading.one && i < colours;
            }
    if (!reading.one)
        return;
    ink.masked = true;
    face.ink = ink;
}

void jfont_clear_face(jfont_face& face)
{
    jfont_free_surface(face.sheet.surface);
    jfont_free_file(face.file);
    const std::span<std::uint64_t> bits = face.sheet.bits;
    face = {};
    face.sheet.bits = bits;
    face.generation = jfont_new_generation();
}
