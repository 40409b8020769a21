// The real jfont-demo, headless, on glyph sheets that are missing, broken,
// tiny or lying about their size: it keeps running, ends with status 0 on a
// window close, and draws what it can, plain navy where it could read no sheet.
#include "support/port.h"
#include "support/run_demo.h"
#include "support/surfaces.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

constexpr int last_present = 4; // a close queued at present 3 ends the next frame

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::string& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

std::string real_sheet() { return read_file(fs::path(JFONT_DATA_DIR) / "jfont01.bmp"); }

// The real sheet's header with other dimensions; its pixels stay.
std::string with_size(std::int32_t width, std::int32_t height)
{
    std::string bytes = real_sheet();
    put32(bytes, 18, static_cast<std::uint32_t>(width));
    put32(bytes, 22, static_cast<std::uint32_t>(height));
    return bytes;
}

// A header alone that claims 60000 x 60000 pixels at 32 bits: 118 bytes.
std::string bomb()
{
    std::string bytes = real_sheet().substr(0, 54);
    put32(bytes, 10, 54);         // pixels right after the header
    put32(bytes, 18, 60000);
    put32(bytes, 22, 60000);
    bytes[28] = 32;
    return bytes + std::string(64, '\0');
}

// The real sheet with its rows stored top-down: the same image.
std::string top_down()
{
    std::string bytes = real_sheet();
    const std::uint32_t offset = static_cast<unsigned char>(bytes[10]) |
                                 static_cast<unsigned char>(bytes[11]) << 8;
    std::string rows = bytes.substr(offset);
    const std::size_t row = rows.size() / 48;
    for (std::size_t i = 0; i < 48; ++i)
        bytes.replace(offset + i * row, row, rows, (47 - i) * row, row);
    put32(bytes, 22, static_cast<std::uint32_t>(-48));
    return bytes;
}

std::string noise(std::size_t n, const std::string& start = "")
{
    std::mt19937 random(6);
    std::string bytes = start;
    while (bytes.size() < n)
        bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string bmp_bytes(SDL_Surface* surface)
{
    const std::string path = test::save_temp_bmp(surface, "made.bmp");
    SDL_FreeSurface(surface);
    return read_file(path);
}

// The top-left w x h of the real sheet, in its own format and palette, and
// the same laid on a 320 x 48 sheet that is transparent (raw 0) elsewhere:
// clipping at a small sheet's edges must draw exactly what the large one does.
SDL_Surface* crop(SDL_Surface* from, int w, int h, int sheet_w, int sheet_h)
{
    const SDL_PixelFormat* f = from->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, sheet_w, sheet_h, f->BitsPerPixel,
                                          f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (f->palette)
        test::set_colours(s, f->palette->colors, 0, f->palette->ncolors);
    SDL_FillRect(s, nullptr, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<const Uint8*>(from->pixels) + y * from->pitch,
                    static_cast<std::size_t>(w) * f->BytesPerPixel);
    return s;
}

std::string real_crop(int w, int h, bool padded)
{
    SDL_Surface* real = SDL_LoadBMP((std::string(JFONT_DATA_DIR) + "/jfont01.bmp").c_str());
    SDL_Surface* s = crop(real, w, h, padded ? 320 : w, padded ? 48 : h);
    SDL_FreeSurface(real);
    return bmp_bytes(s);
}

// A white pixel: the corner of the space cell, which every control code shows.
std::string white_pixel(bool padded)
{
    SDL_Surface* one = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(one, nullptr, 0xFFFFFF);
    if (!padded)
        return bmp_bytes(one);
    SDL_Surface* s = crop(one, 1, 1, 320, 48);
    SDL_FreeSurface(one);
    return bmp_bytes(s);
}

// What jfont01.bmp is: a file, nothing, a folder, a FIFO that no one writes
// to, or a symbolic link.
enum class Kind { file, missing, folder, fifo, link };

struct Case {
    const char* name;
    Kind kind;
    std::string sheet;      // the jfont01.bmp written, for Kind::file; the target of a link
    std::string draws_like; // a good sheet it must draw exactly like; empty: plain navy
    bool inked = false;     // whether anything at all must be drawn
};

// Runs the demo in a fresh copy of the data folder holding the given sheet,
// and gives its last presented frame, converted to the display's format.
SDL_Surface* run_on(const std::string& name, Kind kind, const std::string& sheet)
{
    const std::string dir = test::make_temp_dir("bad-sheet-" + name);
    fs::copy(JFONT_DATA_DIR, dir, fs::copy_options::recursive);
    const fs::path sheet_path = fs::path(dir) / "jfont01.bmp";
    fs::remove(sheet_path);
    if (kind == Kind::file)
        std::ofstream(sheet_path, std::ios::binary) << sheet;
    else if (kind == Kind::folder)
        fs::create_directory(sheet_path);
    else if (kind == Kind::fifo)
        EXPECT_EQ(mkfifo(sheet_path.c_str(), 0644), 0);
    else if (kind == Kind::link)
        fs::create_symlink(sheet, sheet_path);
    const std::string frames = dir + "/frames";
    fs::create_directory(frames);

    const test::DemoRun run = test::run_demo(
        {"JFONT_PROBE_QUIT_AT=" + std::to_string(last_present - 1), "JFONT_PROBE_FRAMES=" + frames,
         "JFONT_PROBE_SAVE=" + std::to_string(last_present)},
        dir);
    EXPECT_EQ(run.status, 0) << "-1000 is a timeout";
    EXPECT_EQ(run.count("present"), last_present);
    EXPECT_EQ(run.count("quit"), 1);

    SDL_Surface* saved =
        SDL_LoadBMP((frames + "/present-" + std::to_string(last_present) + ".bmp").c_str());
    fs::remove_all(dir);
    if (!saved)
        return nullptr;
    SDL_Surface* display = test::make_display(1, 1);
    SDL_Surface* frame = SDL_ConvertSurface(saved, display->format, SDL_SWSURFACE);
    SDL_FreeSurface(display);
    SDL_FreeSurface(saved);
    return frame;
}

bool plain_navy(SDL_Surface* frame)
{
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            if ((test::pixel(frame, x, y) & 0xFFFFFF) != test::navy)
                return false;
    return true;
}

class BadSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(BadSheet, TheDemoRunsOnAndDrawsWhatItCan)
{
    const Case cases[] = {
        {"missing", Kind::missing, "", ""},
        {"a_folder", Kind::folder, "", ""},
        {"a_fifo", Kind::fifo, "", ""}, // opening it for reading would wait for a writer
        {"a_link_to_a_device", Kind::link, "/dev/zero", ""},
        {"a_link_to_the_real_sheet", Kind::link, std::string(JFONT_DATA_DIR) + "/jfont01.bmp",
         real_sheet(), true},
        {"empty", Kind::file, "", ""},
        {"header_only", Kind::file, real_sheet().substr(0, 54), ""},
        {"header_and_palette_only", Kind::file, real_sheet().substr(0, 1078), ""},
        {"cut_in_the_pixels", Kind::file, real_sheet().substr(0, 8000), ""},
        {"random_bytes", Kind::file, noise(15422), ""},
        {"random_bytes_after_BM", Kind::file, noise(15422, "BM"), ""},
        {"negative_width", Kind::file, with_size(-320, 48), ""},
        {"zero_width", Kind::file, with_size(0, 48), ""},
        {"zero_height", Kind::file, with_size(320, 0), ""},
        {"height_int_min", Kind::file, with_size(320, INT32_MIN), ""},
        {"60000x60000_over_the_real_pixels", Kind::file, with_size(60000, 60000), ""},
        {"largest_dimensions", Kind::file, with_size(INT32_MAX, INT32_MAX), ""},
        {"60000x60000_at_32_bits_in_118_bytes", Kind::file, bomb(), ""},
        {"1x1", Kind::file, white_pixel(false), white_pixel(true), true}, // the credit's spaces
        {"100x20", Kind::file, real_crop(100, 20, false), real_crop(100, 20, true), true},
        {"319x47", Kind::file, real_crop(319, 47, false), real_crop(319, 47, true), true},
        {"top_down_rows", Kind::file, top_down(), real_sheet(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* frame = run_on(c.name, c.kind, c.sheet);
        if (!frame) {
            ADD_FAILURE() << "no frame saved";
            continue;
        }
        if (c.draws_like.empty()) {
            EXPECT_TRUE(plain_navy(frame))
                << "drew from an unreadable sheet; saved "
                << test::save_failure_bmp(frame, std::string(c.name) + "-actual.bmp");
        } else {
            SDL_Surface* like = run_on(std::string(c.name) + "-like", Kind::file, c.draws_like);
            EXPECT_EQ(like ? test::compare(frame, like, c.name) : "no frame saved", "");
            if (c.inked) {
                EXPECT_FALSE(plain_navy(frame)) << "drew nothing";
            }
            SDL_FreeSurface(like);
        }
        SDL_FreeSurface(frame);
    }
}

} // namespace
