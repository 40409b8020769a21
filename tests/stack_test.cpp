// The stack that a call needs, as jfont.h states it: the largest calls (a
// box of a whole speech with markup, broken between phrases, typed out, at
// a scale with an outline, drawn and counted, from the sheets and, where the
// tests have Debian's pixel fonts, from Shinonome's 16-pixel files, written
// straight into the pixels and blitted) are run on a thread whose stack the
// test made and filled with a pattern, and the part of it that they wrote
// is measured.
#include "jfont.h"
#include "support/surfaces.h"
#include "targets/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace {

#if defined(__linux__)
// What jfont.h promises a call needs at most, and the size of the thread's stack.
constexpr std::size_t stated = 120 * 1024;
constexpr std::size_t room = 1024 * 1024;
constexpr unsigned char pattern = 0xA5;

struct Work {
    SDL_Surface* dst;
    std::string speech;
    sdl_jfont_font* file_font; // or null
};

void* run_calls(void* arg)
{
    const Work& w = *static_cast<const Work*>(arg);
    const SDL_Rect box{8, 8, 288, 64};
    const int flags = JFONT_MARKUP | JFONT_WRAP_PHRASES | JFONT_ALIGN_CENTER;
    const char* s = w.speech.c_str();
    sdl_jfont_box_page_utf8(w.dst, &box, flags, 1, 100, "%s", s);
    sdl_jfont_box_utf8(w.dst, &box, flags, "%s", s);
    sdl_jfont_box_chars_utf8(box.w, flags, 3, "%s", s);
    int width, height;
    sdl_jfont_box_size_flags_utf8(&width, &height, box.w, flags, "%s", s);
    sdl_jfont_mprint_utf8(w.dst, 0, 0, 40, "%s", s);
    sdl_jfont_mprint(w.dst, 0, 0, 40, "%s", s);
    if (w.file_font) {
        sdl_jfont_style style{};
        style.scale = 2, style.effect = JFONT_EFFECT_OUTLINE, style.flags = flags;
        const sdl_jfont_box page{8, 8, 288, 192, 1, 1, 100};
        sdl_jfont_extent extent;
        for (const bool blits : {false, true}) {
            jfont_switch.blit_only = blits;
            sdl_jfont_draw(w.dst, w.file_font, &style, &page, s, &extent);
        }
        jfont_switch.blit_only = false;
        sdl_jfont_measure(w.file_font, &style, &page, s, &extent);
    }
    return nullptr;
}
#endif

TEST(Stack, ACallNeedsNoMoreThanTheHeaderSays)
{
#if !defined(__linux__)
    GTEST_SKIP() << "the thread's own stack is made through POSIX threads here";
#else
    ASSERT_TRUE(test::init(0)) << SDL_GetError();
    SDL_Surface* byte = test::make_fixture_sheet(true);
    SDL_Surface* kanji = test::make_fixture_kanji_sheet();
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(byte, "stack-fixture8.bmp").c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(test::save_temp_bmp(kanji, "stack-kanji.bmp").c_str()), 0);
    test::free_surface(byte);
    test::free_surface(kanji);
    Work w{test::make_display(320, 240), {}, nullptr};
#if defined(JFONT_X11_MISC_DIR)
    w.file_font = sdl_jfont_open(JFONT_X11_MISC_DIR "/shnmk16.pcf.gz", 0);
    ASSERT_NE(w.file_font, nullptr) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_add(w.file_font, JFONT_X11_MISC_DIR "/shnm8x16r.pcf.gz", 0), 0) << SDL_GetError();
#endif
    while (w.speech.size() < 5000)
        w.speech += "村の{color=#FFD800}長老{/color}は言った。「薬草を三つ、北の森から。」 ";
    ASSERT_EQ(sdl_jfont_scale(2), 0);
    ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0), 0);
    run_calls(&w); // the store's cells made first, on the test's own stack

    std::vector<unsigned char> stack(room, pattern);
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstack(&attr, stack.data(), stack.size()), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, run_calls, &w), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attr);
    // The stack grows down: the lowest byte written is the deepest.
    std::size_t untouched = 0;
    while (untouched < stack.size() && stack[untouched] == pattern)
        ++untouched;
    const std::size_t used = stack.size() - untouched;
    std::printf("the calls used %zu bytes of the thread's stack\n", used);
    EXPECT_LE(used, stated);

    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_close(w.file_font);
    sdl_jfont_quit();
    test::free_surface(w.dst);
    SDL_Quit();
#endif
}

} // namespace
