// The sheet's header check on crafted BMP files, side by side with what
// SDL's own loader makes of each: the check must pass every file that the
// loader reads and refuse every file that claims more pixels than it holds.
#include "font/bmp_check.h"
#include "jfont.h"
#include "compat/state.h"
#include "support/scratch.h"
#include "support/port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// A BMP file, described by its header fields. Pixel data is pattern bytes
// enough for every row unless given; padding and palette are as the format has them.
struct Bmp {
    std::uint32_t header = 40; // 12: OS/2 core header; 40, 108, 124: info, V4, V5
    std::int32_t width = 13;
    std::int32_t height = 7; // negative: top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = 0; // 1: RLE8, 2: RLE4, 3: bit fields
    bool own_pixels = false;
    std::string pixels{}; // the pixel data, when own_pixels
    int keep = INT_MAX; // bytes kept from the start of the file
    int cut = 0;        // bytes cut off the end of the file
    std::int64_t offset = -1; // data offset field; -1: where the pixels start
    std::string magic = "BM";
};

void put16(std::string& s, std::uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}

void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

std::string make_bmp(const Bmp& b)
{
    std::string info;
    put32(info, b.header);
    if (b.header == 12) {
        put16(info, static_cast<std::uint32_t>(b.width));
        put16(info, static_cast<std::uint32_t>(b.height));
        put16(info, 1);
        put16(info, b.bits);
    } else {
        put32(info, static_cast<std::uint32_t>(b.width));
        put32(info, static_cast<std::uint32_t>(b.height));
        put16(info, 1);
        put16(info, b.bits);
        put32(info, b.compression);
        for (int i = 0; i < 5; ++i)
            put32(info, 0); // image size, resolution, colours used and important
    }
    // Bit-field masks: inside a V4 or V5 header, after a plain info header.
    std::string masks;
    if (b.compression == 3) {
        const bool rgb565 = b.bits == 16;
        put32(masks, rgb565 ? 0xF800 : 0xFF0000);
        put32(masks, rgb565 ? 0x07E0 : 0x00FF00);
        put32(masks, rgb565 ? 0x001F : 0x0000FF);
        if (b.header > 40)
            put32(masks, 0);
    }
    if (b.header > 40) {
        info += masks;
        masks.clear();
        info.resize(b.header, '\0');
    }
    const int entry = b.header == 12 ? 3 : 4;
    std::string palette;
    for (int i = 0; b.bits <= 8 && i < 1 << b.bits; ++i)
        palette.append(entry, static_cast<char>(i * 37 + 1));

    std::string pixels = b.pixels;
    if (!b.own_pixels) {
        const std::int64_t pixel_bits = b.bits == 15 ? 16 : b.bits;
        const std::int64_t row = (b.width * pixel_bits + 31) / 32 * 4;
        const std::int64_t rows = b.height < 0 ? -std::int64_t{b.height} : b.height;
        for (std::int64_t i = 0; i < row * rows; ++i)
            pixels += static_cast<char>(i * 7 + 1);
    }
    const std::string body = info + masks + palette;
    std::string file = b.magic;
    put32(file, static_cast<std::uint32_t>(14 + body.size() + pixels.size()));
    put32(file, 0);
    put32(file, b.offset >= 0 ? static_cast<std::uint32_t>(b.offset)
                              : static_cast<std::uint32_t>(14 + body.size()));
    file += body + pixels;
    file.resize(std::min(file.size(), static_cast<std::size_t>(b.keep)));
    file.resize(file.size() - std::min(file.size(), static_cast<std::size_t>(b.cut)));
    return file;
}

// Pixels that RLE8 data of 13 x 7 spells out: runs, a literal, ends of lines.
const std::string rle8_pixels("\x0D\x05\x00\x00"         // a run of 13, end of line
                              "\x00\x03\x01\x02\x03\x00" // three literal pixels
                              "\x0A\x04\x00\x00"         // a run of 10, end of line
                              "\x00\x01",                // end of bitmap
                              16);
const std::string rle4_pixels("\x0D\x12\x00\x00\x06\x34\x00\x01", 8);
const std::string end_of_bitmap("\x00\x01", 2);
const std::string delta_255("\x00\x02\xFF\xFE\x00\x01", 6); // 255 right, 254 down

// The measured one: 118 bytes that kept SDL's loader busy for 18 s and 14 GB.
const Bmp bomb_118 = {.width = 60000, .height = 60000, .bits = 32, .own_pixels = true,
                      .pixels = std::string(64, '\0')};

// What SDL's loader makes of a file: it reads it, it fails, or (for the
// files that would make it allocate gigabytes) it is not asked.
enum class Sdl { reads, fails, not_asked };

struct Case {
    const char* name;
    Bmp bmp;
    bool holds; // what the check says
    Sdl sdl;
};

const Case cases[] = {
    // Every layout the loader reads.
    {"1_bit", {.bits = 1}, true, Sdl::reads},
    {"1_bit_last_row_unpadded", {.bits = 1, .cut = 2}, true,
     test::loader_reads_an_unpadded_last_row ? Sdl::reads : Sdl::fails},
    {"2_bit", {.bits = 2}, true, Sdl::reads},
    {"4_bit", {.bits = 4}, true, Sdl::reads},
    {"8_bit", {.bits = 8}, true, Sdl::reads},
    {"8_bit_top_down", {.height = -7, .bits = 8}, true, Sdl::reads},
    {"15_bit_read_as_16", {.width = 32, .bits = 15}, true, Sdl::reads},
    {"16_bit", {.bits = 16}, true, Sdl::reads},
    {"24_bit", {.bits = 24}, true, Sdl::reads},
    {"24_bit_top_down", {.height = -7, .bits = 24}, true, Sdl::reads},
    {"32_bit", {.bits = 32}, true, Sdl::reads},
    {"32_bit_top_down", {.height = -7, .bits = 32}, true, Sdl::reads},
    {"16_bit_bit_fields", {.bits = 16, .compression = 3}, true, Sdl::reads},
    {"32_bit_bit_fields", {.bits = 32, .compression = 3}, true, Sdl::reads},
    {"v4_header_bit_fields", {.header = 108, .bits = 32, .compression = 3}, true, Sdl::reads},
    {"v5_header", {.header = 124, .height = -7, .bits = 24}, true, Sdl::reads},
    {"core_header_1_bit", {.header = 12, .bits = 1}, true, Sdl::reads},
    {"core_header_8_bit", {.header = 12, .bits = 8}, true, Sdl::reads},
    {"core_header_24_bit", {.header = 12, .bits = 24}, true, Sdl::reads},
    {"rle8", {.bits = 8, .compression = 1, .own_pixels = true, .pixels = rle8_pixels},
     true, Sdl::reads},
    {"rle4", {.bits = 4, .compression = 2, .own_pixels = true, .pixels = rle4_pixels},
     true, Sdl::reads},
    {"rle8_within_the_bound",
     {.width = 255, .height = 255, .bits = 8, .compression = 1, .own_pixels = true,
      .pixels = delta_255},
     true, Sdl::reads},

    // Files the loader cannot read either.
    {"one_byte_short", {.cut = 1}, false, Sdl::fails},
    {"no_pixel_data", {.bits = 8, .own_pixels = true}, false, Sdl::fails},
    {"shorter_than_its_header", {.keep = 30}, false, Sdl::fails},
    {"empty", {.keep = 0}, false, Sdl::fails},
    {"data_offset_past_the_end", {.offset = 100000}, false, Sdl::fails},
    {"not_a_bmp", {.magic = "PK"}, false, Sdl::fails},
    {"header_size_16", {.header = 16}, false, Sdl::fails},
    {"width_0", {.width = 0}, false, Sdl::fails},
    {"negative_width", {.width = -13}, false, Sdl::fails},
    {"height_0", {.height = 0}, false, Sdl::fails},
    {"height_int_min", {.height = INT32_MIN, .own_pixels = true, .pixels = "xx"}, false,
     Sdl::fails},
    {"rle8_without_data", {.bits = 8, .compression = 1, .own_pixels = true}, false,
     Sdl::fails},

    // Tiny files that claim huge images.
    {"60000x60000_at_32_bits_in_118_bytes", bomb_118, false, Sdl::not_asked},
    {"the_same_top_down",
     {.width = 60000, .height = -60000, .bits = 32, .own_pixels = true,
      .pixels = std::string(64, '\0')},
     false, Sdl::not_asked},
    {"largest_everything",
     {.width = INT32_MAX, .height = INT32_MIN + 1, .bits = 0xFFFF, .own_pixels = true,
      .pixels = "x"},
     false, Sdl::not_asked},
    {"one_row_of_2g_pixels",
     {.width = INT32_MAX, .height = 1, .bits = 1, .own_pixels = true, .pixels = "xxxx"},
     false, Sdl::not_asked},
    {"core_header_65535_square",
     {.header = 12, .width = 65535, .height = 65535, .bits = 24, .own_pixels = true,
      .pixels = "xxxx"},
     false, Sdl::not_asked},
    {"rle8_end_of_bitmap_for_60000x60000",
     {.width = 60000, .height = 60000, .bits = 8, .compression = 1, .own_pixels = true,
      .pixels = end_of_bitmap},
     false, Sdl::not_asked},
    {"rows_overflow_an_int", // SDL 2.26 reads it as a blank 3.4 GB surface
     {.width = 127, .height = 27045809, .bits = 8, .own_pixels = true, .pixels = "xxxx"},
     false, Sdl::not_asked},
    {"rle8_past_the_bound",
     {.width = 256, .height = 256, .bits = 8, .compression = 1, .own_pixels = true,
      .pixels = delta_255},
     false, Sdl::not_asked},
};

class BmpCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::init(0)) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(BmpCheck, PassesWhatTheLoaderReadsAndNoClaimBeyondTheFile)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = make_bmp(c.bmp);
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        EXPECT_EQ(jfont_bmp_holds_pixels(bytes, std::min(file.size(), jfont_bmp_header_size),
                                         static_cast<std::int64_t>(file.size())),
                  c.holds);
        if (c.sdl == Sdl::not_asked)
            continue;
        SDL_Surface* read = test::load_bmp(test::memory_stream(file.data(), file.size()));
        EXPECT_EQ(read != nullptr, c.sdl == Sdl::reads) << "SDL's loader: " << SDL_GetError();
        if (read) {
            EXPECT_EQ(read->w, c.bmp.width);
            EXPECT_EQ(read->h, c.bmp.height < 0 ? -c.bmp.height : c.bmp.height);
        }
        test::free_surface(read);
    }
}

// The check reads the stream from where it stands and leaves it there, so
// that a BMP inside a larger stream still loads; a refused one is closed.
TEST_F(BmpCheck, LeavesThePassedStreamWhereItWas)
{
    const std::string prefix = "not part of the image";
    const std::string good = prefix + make_bmp({.bits = 8});
    jfont_stream* stream = test::memory_stream(good.data(), good.size(), prefix.size());
    ASSERT_EQ(jfont_checked_bmp(stream), stream);
    EXPECT_EQ(test::stream_at(stream), int(prefix.size()));
    SDL_Surface* read = test::load_bmp(stream);
    ASSERT_NE(read, nullptr) << SDL_GetError();
    EXPECT_EQ(read->w, 13);
    test::free_surface(read);

    // One byte short, which the prefix would hide if the stream's start
    // were taken as the file's.
    const std::string short_one = prefix + make_bmp({.cut = 1});
    stream = test::memory_stream(short_one.data(), short_one.size(), prefix.size());
    EXPECT_EQ(jfont_checked_bmp(stream), nullptr);
    EXPECT_EQ(jfont_checked_bmp(nullptr), nullptr);
}

std::string write_temp(const std::string& name, const std::string& bytes)
{
    const std::string path = test::scratch_path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Through the library's own loader: a refused file leaves the font without
// a sheet, like a missing one, and replaces a sheet loaded before.
TEST_F(BmpCheck, ARefusedSheetIsLikeAMissingOne)
{
    const std::string good = write_temp("good.bmp", make_bmp({.width = 320, .height = 48, .bits = 8}));
    const std::string bomb = write_temp("bomb.bmp", make_bmp(bomb_118));
    ASSERT_EQ(sdl_jfont_load(good.c_str()), 0) << SDL_GetError();
    ASSERT_NE(jfont_sheet, nullptr);
    EXPECT_EQ(sdl_jfont_load(bomb.c_str()), -1);
    EXPECT_EQ(jfont_sheet, nullptr);
    EXPECT_EQ(sdl_jfont_load(good.c_str()), 0);
    const std::filesystem::path dir = std::filesystem::path(good).parent_path();
    EXPECT_EQ(sdl_jfont_load(dir.string().c_str()), -1) << "a folder";
    EXPECT_EQ(jfont_sheet, nullptr);
#ifdef _WIN32
    // The null device reads as an empty file.
    EXPECT_EQ(sdl_jfont_load("NUL"), -1) << "a device";
#else
    // Neither waits: no writer ever opens the FIFO, and the device never ends.
    const std::string fifo = (dir / "fifo.bmp").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(sdl_jfont_load(fifo.c_str()), -1) << "a FIFO";
    EXPECT_EQ(sdl_jfont_load("/dev/zero"), -1) << "a device";
#endif
    EXPECT_EQ(jfont_sheet, nullptr);
    std::filesystem::remove_all(dir);
    sdl_jfont_quit();
}

} // namespace
