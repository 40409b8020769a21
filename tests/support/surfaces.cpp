// The test helpers that surfaces.h declares: real surfaces and fixture sheets,
// and independent models of what the library draws on them.
#include "surfaces.h"
#include "port.h"
#include "scratch.h"

#include "byte_cases.h"

#include <array>
#include <map>
#include <sstream>

namespace test {

namespace {

// Returns the bits as stored, not a colour: a palette index at 8 bits, a packed value in the
// surface's own masks above that. There is no bounds check, so callers have to keep x and y inside
// the surface.
Uint32 read_raw(SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    switch (bytes_per_pixel(s)) {
    case 1: return row[x];
    case 2: return reinterpret_cast<const Uint16*>(row)[x];
    // Three bytes are joined by hand because a 32-bit read would take in a byte of the next pixel,
    // and at the end of the last row could run past the buffer. On a little-endian machine the
    // bytes 80 00 00 give 0x000080.
    case 3: {
        const Uint8* p = row + x * 3;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                               : p[2] | p[1] << 8 | p[0] << 16;
    }
    case 4: return reinterpret_cast<const Uint32*>(row)[x];
    default: return 0;
    }
}

} // namespace

// The counterpart of read_raw: v is cut to the pixel's width and, again, nothing is clipped.
// fill_block and paint_glyph therefore test the position before they call it.
void write_raw(SDL_Surface* s, int x, int y, Uint32 v)
{
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    switch (bytes_per_pixel(s)) {
    case 1: row[x] = static_cast<Uint8>(v); break;
    case 2: reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(v); break;
    case 3: {
        Uint8* p = row + x * 3;
        // Byte i of v goes where read_raw looks for it: 0x0A0B0C is stored as 0C 0B 0A on a
        // little-endian machine and as 0A 0B 0C on a big-endian one.
        for (int i = 0; i < 3; ++i)
            p[SDL_BYTEORDER == SDL_LIL_ENDIAN ? i : 2 - i] = static_cast<Uint8>(v >> (8 * i));
        break;
    }
    case 4: reinterpret_cast<Uint32*>(row)[x] = v; break;
    default: break;
    }
}

namespace {

// The sheet pixel as the display would show it, or nothing when it is
// transparent: the key is black on the 32-bit display, raw value 0 in any sheet.
bool sheet_colour(SDL_Surface* sheet, int sx, int sy, Uint32* out)
{
    // On a false return *out is untouched, which shows_cell and decode_cell rely on: they preset
    // it to the background.
    if (sx < 0 || sy < 0 || sx >= sheet->w || sy >= sheet->h)
        return false;
    const Uint32 raw = read_raw(sheet, sx, sy);
    if (raw == 0)
        return false;
    Uint8 r, g, b;
    // Goes through the sheet's own format or palette and is repacked as 0xRRGGBB, the layout of
    // make_display's surfaces, so (255, 64, 0) becomes 0xFF4000.
    get_rgb(sheet, raw, &r, &g, &b);
    *out = Uint32(r) << 16 | Uint32(g) << 8 | b;
    return true;
}

// A pattern per cell: the cell index in rows 1-6, framed by two rows that
// set the cell apart from its neighbours' edges.
Uint8 fixture_bits(int cell, int row)
{
    // Bit 0 is the leftmost column, as make_sheet shifts the pattern right by the column. Cell 1
    // in row 1 gives (37 + 101) ^ 0 = 0x8A, which inks columns 1, 3 and 7.
    switch (row) {
    case 0: return 0x81;
    case 7: return 0x18;
    default: return static_cast<Uint8>((cell * 37 + row * 101) ^ (cell >> (row % 3)));
    }
}

} // namespace

Uint32 pixel(SDL_Surface* surface, int x, int y) { return read_raw(surface, x, y); }

std::string every_code()
{
    std::string s;
    // Code 0 is left out because it would end the text for anything that reads it as a C string.
    for (int c = 1; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

SDL_Surface* make_display(int w, int h)
{
    // With no alpha mask the top byte of a pixel carries no colour, which is why the comparisons
    // below mask raw values with 0xFFFFFF.
    SDL_Surface* s = create_surface(w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    fill_rect(s, nullptr, navy);
    return s;
}

namespace {

// The inks of a sheet: palette 1 to 3 of a palettised one. The last is
// black but not the key; a true-colour sheet holds it as (0, 0, 1).
using inks = std::array<SDL_Color, 3>;
constexpr inks byte_inks = {{{255, 255, 255, 0}, {255, 64, 0, 0}, {0, 0, 0, 0}}};
// Other colours than the byte sheet's, so that each sheet's own are told apart.
constexpr inks kanji_inks = {{{0, 255, 128, 0}, {255, 200, 40, 0}, {0, 0, 0, 0}}};

// A sheet of columns x rows cells, 8-bit with palette index 0 as the key or
// 24-bit with black as the key, each cell's row inked as bits(cell, row)
// says, in three inks.
SDL_Surface* make_sheet(int columns, int rows, bool palettised, Uint8 (*bits)(int, int),
                        const inks& ink_colours = byte_inks)
{
    const int w = columns * 8, h = rows * 8;
    SDL_Surface* s = palettised
        ? create_surface(w, h, 8, 0, 0, 0, 0)
        : create_surface(w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    // Entries 0 and 3 are both black here, but differ as raw values, so a palettised sheet can
    // hold black ink beside a black key.
    SDL_Color palette[4] = {{0, 0, 0, 0}, ink_colours[0], ink_colours[1], ink_colours[2]};
    if (palettised)
        set_colours(s, palette, 0, 4);
    SDL_LockSurface(s);
    for (int cell = 0; cell < columns * rows; ++cell) {
        // Cells are numbered row by row: with 40 columns, cell 41 starts at (8, 8).
        const int cx = cell % columns * 8, cy = cell / columns * 8;
        for (int row = 0; row < 8; ++row) {
            const Uint8 pattern = bits(cell, row);
            for (int col = 0; col < 8; ++col) {
                const bool ink = pattern >> col & 1;
                // The tint steps with the column and the row, so neighbouring pixels in a cell
                // never share an ink, and a glyph drawn one pixel off shows.
                const int tint = (cell + row + col) % 3 + 1; // palette 1, 2 or 3
                Uint32 v = 0;
                // Pixels without ink keep raw 0. In true colour, tint 3 would map to 0 as well and
                // vanish, so its blue gets the lowest bit set.
                if (ink)
                    v = palettised ? Uint32(tint)
                                   : map_rgb(s, palette[tint].r,
                                                palette[tint].g, palette[tint].b | (tint == 3));
                write_raw(s, cx + col, cy + row, v);
            }
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The full-width sheet's patterns: the cell index in rows 1 and 2, a first
// row unlike any of the byte sheet's.
Uint8 kanji_fixture_bits(int cell, int row)
{
    // Rows 1 and 2 hold the low and high byte of the index, which together are unique: the last
    // cell, 8835 = 0x2283, gives 0x83 and 0xA2. The high byte stays below 0x80, so the added bit
    // hides nothing.
    switch (row) {
    case 0: return 0xC3;
    case 1: return static_cast<Uint8>(cell);
    case 2: return static_cast<Uint8>(cell >> 8 | 0x80);
    case 7: return 0x18;
    default: return static_cast<Uint8>((cell * 53 + row * 29) ^ (cell >> row));
    }
}

} // namespace

SDL_Surface* make_fixture_sheet(bool palettised)
{
    return make_sheet(40, 6, palettised, fixture_bits);
}

SDL_Surface* make_fixture_kanji_sheet(bool palettised)
{
    return make_sheet(94, 94, palettised, kanji_fixture_bits, kanji_inks);
}

SDL_Surface* make_solid_sheet(int columns, int rows)
{
    return make_sheet(columns, rows, true, [](int, int) { return Uint8{0xFF}; });
}

// Asks SDL itself by blitting a single pixel between two 1 x 1 surfaces that copy the formats and
// palettes of like and dst. When it returns false, *value holds only the leftover background.
bool converted(SDL_Surface* like, Uint32 key, Uint32 raw, SDL_Surface* dst, Uint32* value)
{
    const Layout f = layout_of(like);
    const Layout d = layout_of(dst);
    SDL_Surface* one = create_surface(1, 1, f.bits, f.r_mask, f.g_mask, f.b_mask, f.a_mask);
    SDL_Surface* out = create_surface(1, 1, d.bits, d.r_mask, d.g_mask, d.b_mask, d.a_mask);
    if (const SDL_Palette* p = palette_of(like))
        set_colours(one, p->colors, 0, p->ncolors);
    if (const SDL_Palette* p = palette_of(dst))
        set_colours(out, p->colors, 0, p->ncolors);
    write_raw(one, 0, 0, raw);
    set_key(one, key);
    bool drawn = false;
    // One background is not enough: a pixel drawn as 0 over 0 looks untouched, but over 1 it shows
    // as a change.
    for (const Uint32 before : {0u, 1u}) { // a pixel left alone keeps either
        write_raw(out, 0, 0, before);
        blit(one, out);
        *value = read_raw(out, 0, 0);
        drawn |= *value != before;
        if (drawn)
            break;
    }
    free_surface(one);
    free_surface(out);
    return drawn;
}

void paint_cell(SDL_Surface* dst, SDL_Surface* sheet, int sx, int sy, std::int64_t x,
                std::int64_t y, int scale)
{
    Uint32 key = 0;
    // Without a key on the sheet, key stays 0, which matches the raw value skipped below and is
    // what converted is given.
    const bool keyed = key_of(sheet, &key);
    // Each conversion creates and frees two surfaces, so the result is kept per raw value; a cell
    // from make_sheet needs at most three instead of up to 64.
    std::map<Uint32, std::pair<bool, Uint32>> values; // raw in sheet -> drawn, raw in dst
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Only the right and bottom edges are tested, so sx and sy must not be negative.
            if (sx + col >= sheet->w || sy + row >= sheet->h)
                continue;
            const Uint32 raw = read_raw(sheet, sx + col, sy + row);
            if (keyed ? raw == key : raw == 0)
                continue;
            auto [at, fresh] = values.try_emplace(raw);
            if (fresh)
                at->second.first = converted(sheet, key, raw, dst, &at->second.second);
            const auto [drawn, v] = at->second;
            // The offset is multiplied in 64 bits so that a large scale cannot overflow int. At
            // scale 3, column 2 starts at x + 6.
            if (drawn)
                fill_block(dst, x + std::int64_t{col} * scale, y + std::int64_t{row} * scale, scale, v);
        }
}

void fill_block(SDL_Surface* dst, std::int64_t x, std::int64_t y, int size, Uint32 value)
{
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const std::int64_t px = x + col, py = y + row;
            // The test comes before the narrowing to int: an x of 2^32 cast first would typically
            // wrap to 0 and paint inside the surface.
            if (px >= 0 && py >= 0 && px < dst->w && py < dst->h)
                write_raw(dst, int(px), int(py), value);
        }
}

std::string save_temp_bmp(SDL_Surface* surface, const std::string& name)
{
    const std::string path = scratch_path(name);
    save_bmp(surface, path.c_str());
    return path;
}

std::string save_failure_bmp(SDL_Surface* surface, const std::string& name)
{
    const std::string path = failure_path(name);
    SDL_SaveBMP(surface, path.c_str());
    return path;
}

SheetCell byte_cell(unsigned char code)
{
    const byte_case& c = byte_cases[code];
    return {c.x, c.y};
}

// Writes sheet_colour's 0xRRGGBB as a raw value, so dst has to be in the display's format;
// paint_cell is the one that converts.
void paint_glyph(SDL_Surface* dst, SDL_Surface* sheet, unsigned char code,
                 std::int64_t x, std::int64_t y)
{
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const std::int64_t px = x + col, py = y + row;
            if (px < 0 || py < 0 || px >= dst->w || py >= dst->h)
                continue;
            Uint32 c;
            const SheetCell cell = byte_cell(code);
            if (sheet_colour(sheet, cell.x + col, cell.y + row, &c))
                write_raw(dst, int(px), int(py), c);
        }
}

bool shows_cell(SDL_Surface* surface, int x, int y, SDL_Surface* sheet, int sx, int sy)
{
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // A block that hangs over the right or bottom edge cannot show the whole cell.
            // Negative x or y are not caught here.
            if (x + col >= surface->w || y + row >= surface->h)
                return false;
            Uint32 want = navy;
            sheet_colour(sheet, sx + col, sy + row, &want);
            if ((read_raw(surface, x + col, y + row) & 0xFFFFFF) != want)
                return false;
        }
    return true;
}

std::string compare(SDL_Surface* actual, SDL_Surface* expected, const std::string& what,
                    Uint32 bits)
{
    // The loops follow actual's size, so expected has to be at least as wide and as high.
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const Uint32 a = read_raw(actual, x, y) & bits;
            const Uint32 e = read_raw(expected, x, y) & bits;
            if (a == e)
                continue;
            std::ostringstream out;
            out << what << ": first difference at (" << x << ", " << y << "): 0x" << std::hex
                << a << ", want 0x" << e << "; saved "
                << save_failure_bmp(actual, what + "-actual.bmp") << " and "
                << save_failure_bmp(expected, what + "-expected.bmp");
            return out.str();
        }
    return "";
}

// The whole 8 x 8 block must lie inside the surface, as the pixels are read without a check.
int decode_cell(SDL_Surface* surface, SDL_Surface* sheet, int x, int y)
{
    bool plain = true;
    // Plain navy is ruled out first, because a blank cell in the sheet would match it too and come
    // back as a code.
    for (int row = 0; row < 8 && plain; ++row)
        for (int col = 0; col < 8 && plain; ++col)
            plain = (read_raw(surface, x + col, y + row) & 0xFFFFFF) == navy;
    if (plain)
        return -1;
    for (int k = 0; k < 256; ++k) {
        // k runs from 0x20 up to 0xFF at 223, then wraps to 0 at 224 and ends at 0x1F.
        const int code = (k + 0x20) & 0xFF; // the space before the control codes
        const SheetCell cell = byte_cell(static_cast<unsigned char>(code));
        bool same = true;
        for (int row = 0; row < 8 && same; ++row)
            for (int col = 0; col < 8 && same; ++col) {
                Uint32 want = navy;
                sheet_colour(sheet, cell.x + col, cell.y + row, &want);
                same = (read_raw(surface, x + col, y + row) & 0xFFFFFF) == want;
            }
        if (same)
            return code;
    }
    return -2;
}

std::vector<int> decode_line(SDL_Surface* surface, SDL_Surface* sheet, int x, int y)
{
    std::vector<int> codes;
    // A partial cell at the edge is not read: at width 20, starting from x = 0, the cells at 0 and
    // 8 are decoded and 16 is not.
    for (; x + 8 <= surface->w; x += 8) {
        const int code = decode_cell(surface, sheet, x, y);
        // Only -1 ends the line; a -2 is kept in the result, so an unrecognised glyph shows up in
        // its place.
        if (code == -1)
            break;
        codes.push_back(code);
    }
    return codes;
}

} // namespace test
