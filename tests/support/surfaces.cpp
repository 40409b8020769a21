#include "surfaces.h"
#include "port.h"

#include "glyph_map.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace test {

namespace {

Uint32 read_raw(SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 1: return row[x];
    case 2: return reinterpret_cast<const Uint16*>(row)[x];
    case 3: {
        const Uint8* p = row + x * 3;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                               : p[2] | p[1] << 8 | p[0] << 16;
    }
    case 4: return reinterpret_cast<const Uint32*>(row)[x];
    default: return 0;
    }
}

void write_raw(SDL_Surface* s, int x, int y, Uint32 v)
{
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 1: row[x] = static_cast<Uint8>(v); break;
    case 2: reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(v); break;
    case 3: {
        Uint8* p = row + x * 3;
        for (int i = 0; i < 3; ++i)
            p[SDL_BYTEORDER == SDL_LIL_ENDIAN ? i : 2 - i] = static_cast<Uint8>(v >> (8 * i));
        break;
    }
    case 4: reinterpret_cast<Uint32*>(row)[x] = v; break;
    default: break;
    }
}

// The sheet pixel as the display would show it, or nothing when it is
// transparent: the key is black on the 32-bit display, raw value 0 in any sheet.
bool sheet_colour(SDL_Surface* sheet, int sx, int sy, Uint32* out)
{
    if (sx < 0 || sy < 0 || sx >= sheet->w || sy >= sheet->h)
        return false;
    const Uint32 raw = read_raw(sheet, sx, sy);
    if (raw == 0)
        return false;
    Uint8 r, g, b;
    SDL_GetRGB(raw, sheet->format, &r, &g, &b);
    *out = Uint32(r) << 16 | Uint32(g) << 8 | b;
    return true;
}

// A pattern per cell: the cell index in rows 1-6, framed by two rows that
// set the cell apart from its neighbours' edges.
Uint8 fixture_bits(int cell, int row)
{
    switch (row) {
    case 0: return 0x81;
    case 7: return 0x18;
    default: return static_cast<Uint8>((cell * 37 + row * 101) ^ (cell >> (row % 3)));
    }
}

// The full-width fixture's pattern: other frame rows than the byte
// fixture's, and the cell index itself in rows 1 and 2.
Uint8 kanji_fixture_bits(int cell, int row)
{
    switch (row) {
    case 0: return 0xC3;
    case 1: return static_cast<Uint8>(cell);
    case 2: return static_cast<Uint8>(cell >> 8 | 0x80);
    case 7: return 0x3C;
    default: return static_cast<Uint8>(cell * 53 + row * 29);
    }
}

} // namespace

Uint32 pixel(SDL_Surface* surface, int x, int y) { return read_raw(surface, x, y); }

std::string every_code()
{
    std::string s;
    for (int c = 1; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

SDL_Surface* make_display(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, navy);
    return s;
}

SDL_Surface* make_fixture_sheet(bool palettised)
{
    SDL_Surface* s = palettised
        ? SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 48, 8, 0, 0, 0, 0)
        : SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 48, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    // Three inks, one of them black but not the key in the palettised sheet.
    SDL_Color palette[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 64, 0, 0}, {0, 0, 0, 0}};
    if (palettised)
        set_colours(s, palette, 0, 4);
    SDL_LockSurface(s);
    for (int cell = 0; cell < 240; ++cell) {
        const int cx = cell % 40 * 8, cy = cell / 40 * 8;
        for (int row = 0; row < 8; ++row) {
            const Uint8 bits = fixture_bits(cell, row);
            for (int col = 0; col < 8; ++col) {
                const bool ink = bits >> col & 1;
                const int tint = (cell + row + col) % 3 + 1; // palette 1, 2 or 3
                Uint32 v = 0;
                if (ink)
                    v = palettised ? Uint32(tint)
                                   : SDL_MapRGB(s->format, palette[tint].r,
                                                palette[tint].g, palette[tint].b | (tint == 3));
                write_raw(s, cx + col, cy + row, v);
            }
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

SDL_Surface* make_fixture_kanji_sheet()
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 752, 752, 8, 0, 0, 0, 0);
    SDL_Color palette[3] = {{0, 0, 0, 0}, {0, 255, 128, 0}, {255, 200, 40, 0}};
    set_colours(s, palette, 0, 3);
    SDL_LockSurface(s);
    for (int cell = 0; cell < 94 * 94; ++cell) {
        const int cx = cell % 94 * 8, cy = cell / 94 * 8;
        for (int row = 0; row < 8; ++row) {
            const Uint8 bits = kanji_fixture_bits(cell, row);
            for (int col = 0; col < 8; ++col)
                write_raw(s, cx + col, cy + row, bits >> col & 1 ? (cell + row + col) % 2 + 1 : 0);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

std::string save_temp_bmp(SDL_Surface* surface, const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("jfont-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    SDL_SaveBMP(surface, path.c_str());
    return path;
}

void paint_glyph(SDL_Surface* dst, SDL_Surface* sheet, unsigned char code,
                 std::int64_t x, std::int64_t y)
{
    paint_cell(dst, sheet, jfont_x[code], jfont_y[code], x, y);
}

void paint_cell(SDL_Surface* dst, SDL_Surface* sheet, int sx, int sy, std::int64_t x,
                std::int64_t y)
{
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const std::int64_t px = x + col, py = y + row;
            if (px < 0 || py < 0 || px >= dst->w || py >= dst->h)
                continue;
            Uint32 c;
            if (sheet_colour(sheet, sx + col, sy + row, &c))
                write_raw(dst, int(px), int(py), c);
        }
}

bool shows_cell(SDL_Surface* surface, int x, int y, SDL_Surface* sheet, int sx, int sy)
{
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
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
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const Uint32 a = read_raw(actual, x, y) & bits;
            const Uint32 e = read_raw(expected, x, y) & bits;
            if (a == e)
                continue;
            std::ostringstream out;
            out << what << ": first difference at (" << x << ", " << y << "): 0x" << std::hex
                << a << ", want 0x" << e << "; saved "
                << save_temp_bmp(actual, what + "-actual.bmp") << " and "
                << save_temp_bmp(expected, what + "-expected.bmp");
            return out.str();
        }
    return "";
}

int decode_cell(SDL_Surface* surface, SDL_Surface* sheet, int x, int y)
{
    bool plain = true;
    for (int row = 0; row < 8 && plain; ++row)
        for (int col = 0; col < 8 && plain; ++col)
            plain = (read_raw(surface, x + col, y + row) & 0xFFFFFF) == navy;
    if (plain)
        return -1;
    for (int k = 0; k < 256; ++k) {
        const int code = (k + 0x20) & 0xFF; // the space before the control codes
        bool same = true;
        for (int row = 0; row < 8 && same; ++row)
            for (int col = 0; col < 8 && same; ++col) {
                Uint32 want = navy;
                sheet_colour(sheet, jfont_x[code] + col, jfont_y[code] + row, &want);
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
    for (; x + 8 <= surface->w; x += 8) {
        const int code = decode_cell(surface, sheet, x, y);
        if (code == -1)
            break;
        codes.push_back(code);
    }
    return codes;
}

} // namespace test
