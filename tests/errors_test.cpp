// Every failure of the library's calls, each with its reason in SDL's
// error: files that are missing, not regular, not BMPs, cut short, of a
// depth SDL does not read, or the wrong size for their sheet; memory that
// cannot be had; styles, boxes and arguments out of range; and the old
// functions' failures, which now say why too.
#include "jfont.h"
#include "support/port.h"
#include "support/scratch.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

// Every allocation of the library's own goes through jfont_allocate: the
// link wraps it, so that a test can refuse the next one.
extern "C" void* __real_jfont_allocate(std::size_t size);

namespace {

bool refuse_allocation = false;

} // namespace

extern "C" void* __wrap_jfont_allocate(std::size_t size)
{
    if (refuse_allocation) {
        refuse_allocation = false;
        SDL_OutOfMemory();
        return nullptr;
    }
    return __real_jfont_allocate(size);
}

namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_file(const std::string& name, const std::string& bytes)
{
    const std::string path = test::scratch_path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void put16(std::string& bytes, std::size_t at, std::uint16_t v)
{
    bytes[at] = char(v & 0xFF), bytes[at + 1] = char(v >> 8);
}

// The files that the cases read, made once.
struct Files {
    std::string byte_sheet = JFONT_SHEET_PATH;
    std::string kanji_sheet = JFONT_KANJI_SHEET_PATH;
    std::string missing = test::scratch_path("no-such-sheet.bmp");
    std::string folder = test::make_temp_dir("a-folder.bmp");
    std::string text = write_file("text.bmp", "this is no picture\n");
    std::string cut_short;   // the byte sheet without the last half of its pixels
    std::string three_bits;  // the byte sheet's header claiming 3 bits a pixel
    std::string fifo;        // a FIFO that no one writes, where there are FIFOs

    Files()
    {
        const std::string sheet = read_file(byte_sheet);
        cut_short = write_file("cut-short.bmp", sheet.substr(0, sheet.size() / 2));
        std::string three = sheet;
        put16(three, 28, 3);
        three_bits = write_file("three-bits.bmp", three);
#ifndef _WIN32
        fifo = test::scratch_path("fifo.bmp");
        mkfifo(fifo.c_str(), 0644);
#endif
    }
};

const Files& files()
{
    static const Files f;
    return f;
}

// A case: a call that must fail, and what SDL's error must then say. The
// error is what `expected` says, or, for a reason that SDL's loader gives
// in its own words, begins with `expected` and holds `also`.
struct Case {
    std::string name;
    std::function<bool()> fails; // makes the call; true when it failed as it should
    std::function<std::string()> expected;
    std::string also;
};

void check(const Case& c)
{
    SCOPED_TRACE(c.name);
    SDL_ClearError();
    EXPECT_TRUE(c.fails()) << "did not fail";
    const std::string error = SDL_GetError();
    const std::string expected = c.expected();
    if (c.also.empty()) {
        EXPECT_EQ(error, expected);
    } else {
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_NE(error.find(c.also), std::string::npos) << error;
    }
}

// A font opened from the two paths must fail.
std::function<bool()> open_fails(std::function<std::string()> bytes, std::function<std::string()> kanji)
{
    return [bytes, kanji] {
        const std::string b = bytes ? bytes() : "", k = kanji ? kanji() : "";
        sdl_jfont_font* font = sdl_jfont_open_sheets(bytes ? b.c_str() : nullptr, kanji ? k.c_str() : nullptr);
        sdl_jfont_close(font);
        return font == nullptr;
    };
}

std::function<std::string()> is(const std::string& text) { return [text] { return text; }; }

class Errors : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::init(0)) << SDL_GetError(); }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        SDL_Quit();
    }
};

TEST_F(Errors, OpeningAFontSaysWhy)
{
    const auto byte_sheet = [] { return files().byte_sheet; };
    const std::vector<Case> cases = {
        {"no_sheet_at_all", open_fails(nullptr, nullptr),
         is("no sheet named: a font needs a byte sheet, a full-width sheet or both"), ""},
        {"missing", open_fails([] { return files().missing; }, nullptr),
         [] { return files().missing + ": no such file"; }, ""},
        {"missing_kanji", open_fails(byte_sheet, [] { return files().missing; }),
         [] { return files().missing + ": no such file"; }, ""},
        {"a_folder", open_fails([] { return files().folder; }, nullptr),
         [] { return files().folder + ": not a regular file"; }, ""},
        {"not_a_bmp", open_fails([] { return files().text; }, nullptr),
         [] { return files().text + ": not a BMP file"; }, ""},
        {"cut_short", open_fails([] { return files().cut_short; }, nullptr),
         [] { return files().cut_short + ": a BMP that ends before the pixels its header claims"; }, ""},
        // SDL's loader says in its own words that it reads no 3-bit BMP.
        {"a_depth_sdl_does_not_read", open_fails([] { return files().three_bits; }, nullptr),
         [] { return files().three_bits + ": "; }, "bpp BMP images are not supported"},
        {"a_byte_sheet_as_the_kanji_sheet", open_fails(nullptr, byte_sheet),
         [] { return files().byte_sheet + ": 320 x 48 pixels, smaller than a full-width sheet's 752 x 752"; }, ""},
        {"out_of_memory",
         [] {
             refuse_allocation = true;
             sdl_jfont_font* font = sdl_jfont_open_sheets(files().byte_sheet.c_str(), nullptr);
             sdl_jfont_close(font);
             return font == nullptr && !refuse_allocation;
         },
         is("Out of memory"), ""},
    };
    for (const Case& c : cases)
        check(c);
#ifndef _WIN32
    // Opening it would wait for a writer: refused at once instead.
    check({"a_fifo", open_fails([] { return files().fifo; }, nullptr),
           [] { return files().fifo + ": not a regular file"; }, ""});
#endif
}

// The core calls' own failures: arguments out of range draw nothing and say
// which; the same calls in range succeed.
TEST_F(Errors, TheCoreCallsSayWhy)
{
    sdl_jfont_font* font = sdl_jfont_open_sheets(files().byte_sheet.c_str(), files().kanji_sheet.c_str());
    ASSERT_NE(font, nullptr) << SDL_GetError();
    SDL_Surface* screen = test::make_display(64, 16);
    sdl_jfont_extent extent;
    const auto draw_with = [&](sdl_jfont_style style, sdl_jfont_box box) {
        return [=]() mutable { return sdl_jfont_draw(screen, font, &style, &box, "A", nullptr) == -1; };
    };
    const sdl_jfont_style plain{};
    const sdl_jfont_box at{};
    // NOTE: fields set one by one, as C++ warns of designated ones that leave others out.
    const auto scaled = [](int n) { sdl_jfont_style s{}; s.scale = n; return s; };
    const auto effect = [](int kind) { sdl_jfont_style s{}; s.effect = kind; return s; };
    const auto spaced = [](int pixels) { sdl_jfont_style s{}; s.line_spacing = pixels; return s; };
    const auto sized = [](int w, int h) { sdl_jfont_box b{}; b.w = w, b.h = h; return b; };
    const std::vector<Case> cases = {
        {"scale_9", draw_with(scaled(9), at), is("a style's scale of 9: it is 1 to 8, or 0 for 1"), ""},
        {"scale_-1", draw_with(scaled(-1), at), is("a style's scale of -1: it is 1 to 8, or 0 for 1"), ""},
        {"effect_3", draw_with(effect(3), at),
         is("a style's effect of 3: it is JFONT_EFFECT_NONE, _SHADOW or _OUTLINE"), ""},
        {"line_spacing_-1", draw_with(spaced(-1), at),
         is("a style's line spacing of -1: it is 0 to 32767 pixels"), ""},
        {"box_of_negative_width", draw_with(plain, sized(-8, 0)), is("a box of -8 x 0 pixels: neither may be below 0"), ""},
        {"box_of_negative_height", draw_with(plain, sized(0, -1)), is("a box of 0 x -1 pixels: neither may be below 0"), ""},
        {"no_surface", [&] { return sdl_jfont_draw(nullptr, font, nullptr, nullptr, "A", nullptr) == -1; },
         is("no surface to draw on"), ""},
        {"no_font", [&] { return sdl_jfont_draw(screen, nullptr, nullptr, nullptr, "A", nullptr) == -1; },
         is("no font"), ""},
        {"no_text", [&] { return sdl_jfont_draw(screen, font, nullptr, nullptr, nullptr, nullptr) == -1; },
         is("no text"), ""},
        {"measure_with_no_extent", [&] { return sdl_jfont_measure(font, nullptr, nullptr, "A", nullptr) == -1; },
         is("nowhere to put the extent"), ""},
        {"measure_with_no_font", [&] { return sdl_jfont_measure(nullptr, nullptr, nullptr, "A", &extent) == -1; },
         is("no font"), ""},
        {"metrics_of_no_font", [&] {
             sdl_jfont_metrics m;
             return sdl_jfont_font_metrics(nullptr, &m) == -1;
         },
         is("no font"), ""},
    };
    for (const Case& c : cases)
        check(c);
    // In range, the same calls draw.
    for (const sdl_jfont_style& style : {scaled(8), effect(JFONT_EFFECT_OUTLINE), spaced(32767)})
        EXPECT_EQ(sdl_jfont_draw(screen, font, &style, &at, "A", nullptr), 0) << SDL_GetError();
    test::free_surface(screen);
    sdl_jfont_close(font);
}

// The old functions keep what they return, and now say why as well.
TEST_F(Errors, TheOldFunctionsSayWhy)
{
    const std::vector<Case> cases = {
        {"load_missing", [] { return sdl_jfont_load(files().missing.c_str()) == -1; },
         [] { return files().missing + ": no such file"; }, ""},
        {"load_a_folder", [] { return sdl_jfont_load(files().folder.c_str()) == -1; },
         [] { return files().folder + ": not a regular file"; }, ""},
        {"load_kanji_not_a_bmp", [] { return sdl_jfont_load_kanji(files().text.c_str()) == -1; },
         [] { return files().text + ": not a BMP file"; }, ""},
        {"load_kanji_the_byte_sheet", [] { return sdl_jfont_load_kanji(files().byte_sheet.c_str()) == -1; },
         [] { return files().byte_sheet + ": 320 x 48 pixels, smaller than a full-width sheet's 752 x 752"; }, ""},
        {"scale_0", [] { return sdl_jfont_scale(0) == -1; }, is("a scale of 0: it is 1 to 8"), ""},
        {"effect_9", [] { return sdl_jfont_effect(9, 0, 0, 0) == -1; },
         is("an effect of 9: it is JFONT_EFFECT_NONE, _SHADOW or _OUTLINE"), ""},
        {"color_with_no_sheet",
         [] {
             sdl_jfont_quit();
             return sdl_jfont_color(255, 0, 0) == -1;
         },
         is("no sheet with a palette is loaded, and only a palettised sheet takes a colour"), ""},
    };
    for (const Case& c : cases)
        check(c);
    sdl_jfont_quit();
}

} // namespace
