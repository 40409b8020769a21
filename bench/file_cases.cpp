// Fonts from files: kanji of Shinonome's 12 and 16 pixel PCF fonts drawn by
// sdl_jfont_draw, each against a hand-written write of the same glyphs'
// bitmaps, read here through FreeType; opening the 16 pixel font, in time
// and in the heap it keeps against its bitmaps packed a bit a pixel; and
// DotGothic16 at 16 pixels, through the library's FreeType, against SDL_ttf
// drawing the same lines of it, rendered once or every frame.
#include "bench.h"
#include "jfont.h"
#include "kanji_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <iconv.h>
#include <malloc.h>

namespace {

// The kanji text in 8 lines of 20, as wide as the display at 16 pixels.
constexpr int file_lines = 8;
constexpr int file_per_line = 20;
static_assert(file_lines * file_per_line == kanji_glyphs);

std::array<std::string, file_lines> lines;

// A glyph as FreeType gives it, its rows a bit a pixel, bit c column c.
struct bitmap_glyph {
    std::array<std::uint32_t, 32> rows{};
    int w = 0, h = 0;
    int left = 0, top = 0; // of its box from the pen, and above the baseline
    int advance = 0;
};

// One of the PCF fonts: the library's, and every glyph of the kanji text
// where FreeType places it, line by line.
struct pcf_font {
    const char* path;
    sdl_jfont_font* font = nullptr;
    int ascent = 0, height = 0;
    std::array<std::array<bitmap_glyph, file_per_line>, file_lines> glyphs{};
};

pcf_font shnmk12{JFONT_SHNMK12_PATH};
pcf_font shnmk16{JFONT_SHNMK16_PATH};

sdl_jfont_font* opened = nullptr;     // shnmk16 as the opening case opens it
sdl_jfont_font* dotgothic = nullptr;  // DotGothic16 at 16 pixels, through the library, once opened
TTF_Font* dotgothic_ttf = nullptr;    // the same through SDL_ttf
std::array<SDL_Surface*, file_lines> ttf_rendered{};
int dotgothic_height = 0;
Uint32 white32 = 0;
constexpr SDL_Color white{255, 255, 255, 0};

// The JIS X 0208 code (row and cell, each 0x21 to 0x7E) of the UTF-8
// character at text, through the C library's EUC-JP, which adds 0x80 to
// both bytes; 0 for one it lacks.
unsigned jis_code(iconv_t to_euc, const std::string& character)
{
    char in[8] = {}, out[8] = {};
    character.copy(in, sizeof in - 1);
    char* from = in;
    char* to = out;
    std::size_t left = character.size(), room = sizeof out;
    if (iconv(to_euc, &from, &left, &to, &room) == std::size_t(-1) || to - out != 2)
        return 0;
    return (unsigned(static_cast<unsigned char>(out[0])) & 0x7F) << 8 |
           (unsigned(static_cast<unsigned char>(out[1])) & 0x7F);
}

// The UTF-8 characters of text, one a string.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            out.emplace_back(1, c);
        else if (!out.empty())
            out.back() += c;
    return out;
}

// The PCF font at path opened by FreeType at its one size, its one
// character map chosen: FreeType keeps a JIS X 0208 font's own codes, and
// does not choose a map that is not Unicode. Null if it cannot.
FT_Face open_pcf(FT_Library ft, const char* path)
{
    FT_Face face = nullptr;
    if (FT_New_Face(ft, path, 0, &face) != 0)
        return nullptr;
    if (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0 && face->num_charmaps == 1 &&
        FT_Set_Charmap(face, face->charmaps[0]) == 0)
        return face;
    FT_Done_Face(face);
    return nullptr;
}

// Reads every glyph of the kanji text from the font through FreeType, by
// the JIS X 0208 codes of its characters.
bool read_bitmaps(FT_Library ft, pcf_font& f)
{
    FT_Face face = open_pcf(ft, f.path);
    if (!face)
        return false;
    bool ok = true;
    iconv_t to_euc = iconv_open("EUC-JP", "UTF-8");
    ok = ok && to_euc != iconv_t(-1);
    if (ok) {
        f.ascent = int(face->size->metrics.ascender >> 6);
        f.height = f.ascent - int(face->size->metrics.descender >> 6);
    }
    for (int line = 0; ok && line < file_lines; ++line) {
        const std::vector<std::string> chars = characters(lines[line]);
        ok = chars.size() == file_per_line;
        for (int i = 0; ok && i < file_per_line; ++i) {
            const unsigned code = jis_code(to_euc, chars[i]);
            const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
            ok = index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME) == 0;
            const FT_Bitmap& bm = face->glyph->bitmap;
            ok = ok && bm.pixel_mode == FT_PIXEL_MODE_MONO && bm.width <= 32 && bm.rows <= 32;
            if (!ok)
                break;
            bitmap_glyph& g = f.glyphs[line][i];
            g.w = int(bm.width);
            g.h = int(bm.rows);
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            g.advance = int(face->glyph->advance.x >> 6);
            for (int r = 0; r < g.h; ++r)
                for (int c = 0; c < g.w; ++c)
                    if (bm.buffer[r * bm.pitch + c / 8] >> (7 - c % 8) & 1)
                        g.rows[r] |= std::uint32_t{1} << c;
        }
    }
    if (to_euc != iconv_t(-1))
        iconv_close(to_euc);
    FT_Done_Face(face);
    return ok;
}

// ---- the cases' drawing ----------------------------------------------------

void draw_lines(sdl_jfont_font* font, int height)
{
    for (int i = 0; i < file_lines; ++i) {
        const sdl_jfont_box at{0, i * height, 0, 0, 0, 0, 0};
        sdl_jfont_draw(screen, font, nullptr, &at, lines[i].c_str(), nullptr);
    }
}

// Each glyph's bitmap written by hand, one branch a bit, where FreeType
// places it: the pen moved by each advance, the baseline a line's ascent down.
void write_bitmaps(const pcf_font& f)
{
    for (int line = 0; line < file_lines; ++line) {
        int pen = 0;
        for (const bitmap_glyph& g : f.glyphs[line]) {
            auto* row = static_cast<Uint8*>(screen->pixels) +
                        (line * f.height + f.ascent - g.top) * screen->pitch;
            for (int r = 0; r < g.h; ++r, row += screen->pitch) {
                auto* p = reinterpret_cast<Uint32*>(row) + pen + g.left;
                for (int c = 0; c < g.w; ++c)
                    if (g.rows[r] >> c & 1)
                        p[c] = white32;
            }
            pen += g.advance;
        }
    }
}

void draw_shnmk12() { draw_lines(shnmk12.font, shnmk12.height); }
void draw_shnmk16() { draw_lines(shnmk16.font, shnmk16.height); }
void write_shnmk12() { write_bitmaps(shnmk12); }
void write_shnmk16() { write_bitmaps(shnmk16); }

void reopen_shnmk16()
{
    sdl_jfont_close(opened);
    opened = sdl_jfont_open(JFONT_SHNMK16_PATH, 0);
}

// NOTE: opened only by the process that draws it: through FreeType the
// library loads each of the font's glyphs twice, hinted, which takes
// longer than every other case's set-up together.
bool open_dotgothic()
{
    if (dotgothic)
        return true;
    dotgothic = sdl_jfont_open(JFONT_DOTGOTHIC_PATH, 16);
    return dotgothic != nullptr;
}

void draw_dotgothic() { draw_lines(dotgothic, dotgothic_height); }

void draw_ttf_cached()
{
    for (int i = 0; i < file_lines; ++i) {
        SDL_Rect to{0, static_cast<Sint16>(i * dotgothic_height), 0, 0};
        SDL_BlitSurface(ttf_rendered[i], nullptr, screen, &to);
    }
}

void draw_ttf_each_frame()
{
    for (int i = 0; i < file_lines; ++i) {
        SDL_Surface* text = TTF_RenderUTF8_Solid(dotgothic_ttf, lines[i].c_str(), white);
        SDL_Rect to{0, static_cast<Sint16>(i * dotgothic_height), 0, 0};
        SDL_BlitSurface(text, nullptr, screen, &to);
        SDL_FreeSurface(text);
    }
}

// The heap in use, in bytes, mapped blocks included (see kanji_cases.cpp).
long heap_in_use()
{
    const auto info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// The heap that the opened 16 pixel font keeps, in bytes.
long shnmk16_heap_bytes()
{
    sdl_jfont_close(opened);
    opened = nullptr;
    const long before = heap_in_use();
    opened = sdl_jfont_open(JFONT_SHNMK16_PATH, 0);
    return heap_in_use() - before;
}

// The 16 pixel font's bitmaps packed, rows of whole bytes: the sum over
// its characters' glyphs of ceil(w / 8) * h, as FreeType gives them; 0 if
// it cannot. NOTE: FreeType counts one glyph more than the file has, its
// default glyph again at index 0, so the glyphs are walked by character.
long shnmk16_packed_bytes()
{
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    long bytes = 0;
    if (FT_Init_FreeType(&ft) == 0 && (face = open_pcf(ft, JFONT_SHNMK16_PATH))) {
        FT_UInt index = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
             c = FT_Get_Next_Char(face, c, &index)) {
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME) != 0) {
                bytes = 0;
                break;
            }
            const FT_Bitmap& bm = face->glyph->bitmap;
            bytes += long((bm.width + 7) / 8 * bm.rows);
        }
    }
    if (face)
        FT_Done_Face(face);
    if (ft)
        FT_Done_FreeType(ft);
    return bytes;
}

using enum sheet_kind;
using enum sheet_read;

constexpr bench_case cases[] = {
    {"file_draw_12", "sdl_jfont_draw, shnmk12.pcf.gz, 160 kanji and kana, 8 lines of 20",
     shipped, none, nullptr, kanji_glyphs, draw_shnmk12},
    {"file_mask_12", "hand-written write of the same glyphs' bitmaps, read through FreeType",
     shipped, none, "file_draw_12", kanji_glyphs, write_shnmk12},
    {"file_draw_16", "sdl_jfont_draw, shnmk16.pcf.gz, 160 kanji and kana, 8 lines of 20",
     shipped, none, nullptr, kanji_glyphs, draw_shnmk16},
    {"file_mask_16", "hand-written write of the same glyphs' bitmaps, read through FreeType",
     shipped, none, "file_draw_16", kanji_glyphs, write_shnmk16},
    {"open_shnmk16", "sdl_jfont_open of shnmk16.pcf.gz (gzip, PCF), the last one closed",
     shipped, none, nullptr, 1, reopen_shnmk16, 1, JFONT_EFFECT_NONE, shnmk16_heap_bytes,
     shnmk16_packed_bytes},
    {"dotgothic_draw", "sdl_jfont_draw, DotGothic16 through FreeType at 16 px, 8 lines of 20",
     shipped, none, nullptr, kanji_glyphs, draw_dotgothic, 1, JFONT_EFFECT_NONE, nullptr, nullptr,
     open_dotgothic},
    {"dotgothic_ttf_cached", "SDL_ttf: DotGothic16 at 16 px, the lines rendered once (solid), "
     "then blitted", shipped, none, nullptr, kanji_glyphs, draw_ttf_cached},
    {"dotgothic_ttf_each_frame", "SDL_ttf: DotGothic16 at 16 px, render a line (solid), blit, "
     "free", shipped, none, nullptr, kanji_glyphs, draw_ttf_each_frame},
};

} // namespace

std::span<const bench_case> file_cases() { return cases; }

bool set_up_files()
{
    for (int i = 0; i < file_lines; ++i) {
        const std::vector<std::string> chars = characters(kanji_source[i / 2]);
        if (chars.size() != 2 * file_per_line)
            return false;
        for (int k = 0; k < file_per_line; ++k)
            lines[i] += chars[(i % 2) * file_per_line + k];
    }
    white32 = SDL_MapRGB(screen->format, 255, 255, 255);
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0)
        return false;
    const bool read = read_bitmaps(ft, shnmk12) && read_bitmaps(ft, shnmk16);
    FT_Done_FreeType(ft);
    shnmk12.font = sdl_jfont_open(JFONT_SHNMK12_PATH, 0);
    shnmk16.font = sdl_jfont_open(JFONT_SHNMK16_PATH, 0);
    opened = sdl_jfont_open(JFONT_SHNMK16_PATH, 0);
    dotgothic_ttf = TTF_OpenFont(JFONT_DOTGOTHIC_PATH, 16);
    if (!read || !shnmk12.font || !shnmk16.font || !opened || !dotgothic_ttf)
        return false;
    // Lines as far apart as SDL_ttf puts them, for the library's lines too.
    dotgothic_height = TTF_FontLineSkip(dotgothic_ttf);
    for (int i = 0; i < file_lines; ++i) {
        ttf_rendered[i] = TTF_RenderUTF8_Solid(dotgothic_ttf, lines[i].c_str(), white);
        if (!ttf_rendered[i])
            return false;
    }
    return true;
}

void tear_down_files()
{
    for (SDL_Surface*& s : ttf_rendered) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (dotgothic_ttf)
        TTF_CloseFont(dotgothic_ttf);
    dotgothic_ttf = nullptr;
    for (sdl_jfont_font** f : {&shnmk12.font, &shnmk16.font, &opened, &dotgothic}) {
        sdl_jfont_close(*f);
        *f = nullptr;
    }
}
