// Heap allocations on the drawing path: once a first draw has let SDL set up
// its blits from the sheets to the surface, printing (byte text, UTF-8 and
// boxes, in colour, at every scale and with every effect too), measuring and
// the demo screen allocate nothing. Every allocation of the process is
// counted: in the plain build by replacing malloc and its relatives
// (forwarding to glibc's own), under AddressSanitizer through its
// allocation hook, on Windows through SDL's memory functions.
#include "alloc_test.h"
#include "jfont.h"
#include "font/kanji_map.h"
#include "support/utf8.h"
#include "support/surfaces.h"

#include "support/port.h"
#include "targets/run.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::atomic<long> allocations{0};

void count_allocation() { allocations.fetch_add(1, std::memory_order_relaxed); }

} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JFONT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(JFONT_ASAN)
// Declared here: GCC 12 ships the runtime's hook but not the header that
// declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*on_malloc)(const volatile void*, std::size_t), void (*on_free)(const volatile void*));

namespace {

void on_malloc(const volatile void*, std::size_t) { count_allocation(); }
void on_free(const volatile void*) {}
const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);

} // namespace
#elif defined(_WIN32)
// NOTE: Windows lets no program replace the C library's allocator. The
// library allocates only through SDL, and every SDL allocation, SDL 1.2's
// compatibility layer's too, goes through SDL2's memory functions: these
// count and forward to the ones SDL had, so memory from before they were
// set is freed as it was made.
#include <windows.h>

namespace {

using malloc_fn = void*(__cdecl*)(std::size_t);
using calloc_fn = void*(__cdecl*)(std::size_t, std::size_t);
using realloc_fn = void*(__cdecl*)(void*, std::size_t);
using free_fn = void(__cdecl*)(void*);
malloc_fn sdl_malloc = nullptr;
calloc_fn sdl_calloc = nullptr;
realloc_fn sdl_realloc = nullptr;
free_fn sdl_free = nullptr;

void* __cdecl counted_malloc(std::size_t n)
{
    count_allocation();
    return sdl_malloc(n);
}
void* __cdecl counted_calloc(std::size_t count, std::size_t n)
{
    count_allocation();
    return sdl_calloc(count, n);
}
void* __cdecl counted_realloc(void* p, std::size_t n)
{
    count_allocation();
    return sdl_realloc(p, n);
}

template <typename F> F sdl2_function(HMODULE sdl2, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(sdl2, name)));
}

// Before main: SDL 1.2's layer loads SDL2.dll only when it starts, and then
// finds it already loaded. SDL3's are in SDL3.dll, and its setter gives bool.
const bool hooks_installed = [] {
    constexpr bool sdl3 = SDL_MAJOR_VERSION >= 3;
    HMODULE sdl = LoadLibraryA(sdl3 ? "SDL3.dll" : "SDL2.dll");
    if (!sdl)
        return false;
    using get_fn = void(__cdecl*)(malloc_fn*, calloc_fn*, realloc_fn*, free_fn*);
    using set_fn = int(__cdecl*)(malloc_fn, calloc_fn, realloc_fn, free_fn);
    using set3_fn = bool(__cdecl*)(malloc_fn, calloc_fn, realloc_fn, free_fn);
    const auto get = sdl2_function<get_fn>(sdl, "SDL_GetMemoryFunctions");
    if (!get)
        return false;
    get(&sdl_malloc, &sdl_calloc, &sdl_realloc, &sdl_free);
    if constexpr (sdl3) {
        const auto set = sdl2_function<set3_fn>(sdl, "SDL_SetMemoryFunctions");
        return set && set(counted_malloc, counted_calloc, counted_realloc, sdl_free);
    } else {
        const auto set = sdl2_function<set_fn>(sdl, "SDL_SetMemoryFunctions");
        return set && set(counted_malloc, counted_calloc, counted_realloc, sdl_free) == 0;
    }
}();

} // namespace
#else
// NOTE: glibc lets a program replace its allocator; these forward to glibc's
// own, so that memory from either side may be freed by the other.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n)
{
    count_allocation();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n)
{
    count_allocation();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n)
{
    count_allocation();
    return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n)
{
    count_allocation();
    return __libc_memalign(alignment, n);
}
void* memalign(std::size_t alignment, std::size_t n)
{
    count_allocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    count_allocation();
    *out = __libc_memalign(alignment, n);
    return *out ? 0 : 12; // ENOMEM
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

using test::AllocationCase;
using test::NoAllocation;

const std::string all_codes = test::every_code();
const std::string too_long(3000, 'A'); // cut to 1023 bytes
using test::box;
using test::dialogue;

// Every inked full-width cell of the JIS grid's kanji rows, drawn 300 to a
// screen in three screens: the first draw makes each one's glyph and mask,
// and every later draw finds them.
std::string every_kanji_cell()
{
    std::string text;
    for (char32_t c = 0x4E00; c < 0xA000; ++c)
        if (const int cell = jfont_kanji_cell(c); cell >= 15 * 94)
            text += test::utf8_of(c);
    return text;
}
const std::string all_kanji = every_kanji_cell();

void draw_every_kanji_cell(SDL_Surface* s)
{
    constexpr int screen = 300 * 3; // bytes: every kanji takes three
    for (std::size_t at = 0; at < all_kanji.size(); at += screen)
        sdl_jfont_mprint_utf8(s, 0, 0, 20, "%.*s", screen, all_kanji.c_str() + at);
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

using test::utf8_mix;
const std::string utf8_too_long = repeat("漢", 500); // cut in the middle of one
int sink = 0; // what the measuring cases give, so that nothing is left out

// The dialogue in two colours from the font of files, written into the
// pixels or held to SDL's blits, where the glyphs of one row of the store
// change colour again and again.
void draw_file_font(SDL_Surface* s, int scale, int effect, bool blits)
{
    const sdl_jfont_style style = test::dialogue_style(scale, effect);
    jfont_switch.blit_only = blits;
    sdl_jfont_draw(s, NoAllocation::file_font, &style, &test::dialogue_box, test::marked_dialogue, nullptr);
    jfont_switch.blit_only = false;
}

const AllocationCase cases[] = {
    {"print_every_code", [](SDL_Surface* s) { sdl_jfont_print(s, 0, 0, "%s", all_codes.c_str()); }},
    {"mprint_every_code_wrap_26",
     [](SDL_Surface* s) { sdl_jfont_mprint(s, 8, 8, 26, "%s", all_codes.c_str()); }},
    {"print_a_number", [](SDL_Surface* s) { sdl_jfont_print(s, 41, 192, "SCORE %d", 137); }},
    {"mprint_clipped_at_every_edge",
     [](SDL_Surface* s) { sdl_jfont_mprint(s, -20, -4, 45, "%s", all_codes.c_str()); }},
    {"print_cut_at_the_buffer",
     [](SDL_Surface* s) { sdl_jfont_print(s, 0, 100, "%s", too_long.c_str()); }},
    {"print_nothing", [](SDL_Surface* s) { sdl_jfont_print(s, 0, 0, "%s", ""); }},
    {"print_utf8_mixed_text",
     [](SDL_Surface* s) { sdl_jfont_print_utf8(s, 0, 0, "%s", utf8_mix.c_str()); }},
    {"mprint_utf8_clipped_wrap_7",
     [](SDL_Surface* s) { sdl_jfont_mprint_utf8(s, -4, -4, 7, "%s", utf8_mix.c_str()); }},
    {"mprint_utf8_cut_at_the_buffer",
     [](SDL_Surface* s) { sdl_jfont_mprint_utf8(s, 0, 0, 40, "%s", utf8_too_long.c_str()); }},
    {"msize_utf8",
     [](SDL_Surface*) {
         int w, h;
         sdl_jfont_msize_utf8(&w, &h, 7, "%s", utf8_mix.c_str());
         sdl_jfont_size_utf8(&w, &h, "%s", utf8_too_long.c_str());
         sink += w + h;
     }},
    // NOTE: coloured once, before the counted draws: SDL rebuilds the blit
    // map of a sheet whose palette changes, and that allocates.
    {"print_utf8_in_colour",
     [](SDL_Surface* s) {
         static const int coloured = sdl_jfont_color(255, 216, 0);
         sdl_jfont_print_utf8(s, 0, 64 + coloured, "%s", utf8_mix.c_str());
     }},
    {"box_utf8", [](SDL_Surface* s) { sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_CENTER, "%s", dialogue); }},
    {"box_utf8_scale_2_outline",
     [](SDL_Surface* s) { sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_LEFT, "%s", dialogue); }, 2,
     JFONT_EFFECT_OUTLINE},
    {"print_every_code_scale_3_shadow",
     [](SDL_Surface* s) { sdl_jfont_print(s, -5, 3, "%s", all_codes.c_str()); }, 3,
     JFONT_EFFECT_SHADOW},
    {"mprint_every_code_scale_8_outline",
     [](SDL_Surface* s) { sdl_jfont_mprint(s, 0, 0, 5, "%s", all_codes.c_str()); }, 8,
     JFONT_EFFECT_OUTLINE},
    {"print_utf8_outline",
     [](SDL_Surface* s) { sdl_jfont_print_utf8(s, 0, 50, "%s", dialogue); }, 1, JFONT_EFFECT_OUTLINE},
    {"every_kanji_cell_scale_2_outline", draw_every_kanji_cell, 2, JFONT_EFFECT_OUTLINE},
    {"sheets_box_in_two_colours_scale_2_blitted",
     [](SDL_Surface* s) {
         const sdl_jfont_style style = test::dialogue_style(2, JFONT_EFFECT_NONE);
         jfont_switch.blit_only = true;
         sdl_jfont_draw(s, NoAllocation::sheets_font, &style, &test::dialogue_box, test::marked_dialogue, nullptr);
         jfont_switch.blit_only = false;
     }},
#if defined(JFONT_X11_MISC_DIR)
    {"file_font_box", [](SDL_Surface* s) { draw_file_font(s, 1, JFONT_EFFECT_NONE, false); }},
    {"file_font_box_scale_2_outline", [](SDL_Surface* s) { draw_file_font(s, 2, JFONT_EFFECT_OUTLINE, false); }},
    {"file_font_box_scale_3_shadow_blitted",
     [](SDL_Surface* s) { draw_file_font(s, 3, JFONT_EFFECT_SHADOW, true); }},
    {"file_font_measured",
     [](SDL_Surface*) {
         const sdl_jfont_style style = test::dialogue_style(2, JFONT_EFFECT_OUTLINE);
         sdl_jfont_extent e{};
         sdl_jfont_measure(NoAllocation::file_font, &style, &test::dialogue_box, test::marked_dialogue, &e);
         sink += e.w;
     }},
#endif
};

} // namespace

void test::NoAllocation::SetUpTestSuite()
{
    ASSERT_TRUE(test::init(0)) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0) << SDL_GetError();
    surface = test::make_display(320, 240);
    sheets_font = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    ASSERT_NE(sheets_font, nullptr) << SDL_GetError();
#if defined(JFONT_X11_MISC_DIR)
    file_font = sdl_jfont_open(JFONT_X11_MISC_DIR "/shnmk16.pcf.gz", 0);
    ASSERT_NE(file_font, nullptr) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_add(file_font, JFONT_X11_MISC_DIR "/shnm8x16r.pcf.gz", 0), 0) << SDL_GetError();
#endif
}

void test::NoAllocation::TearDownTestSuite()
{
    test::free_surface(surface);
    sdl_jfont_close(file_font);
    sdl_jfont_close(sheets_font);
    file_font = sheets_font = nullptr;
    sdl_jfont_quit();
    SDL_Quit();
}

namespace {

TEST_P(NoAllocation, AfterTheFirstDraw)
{
    const AllocationCase& c = GetParam();
    ASSERT_EQ(sdl_jfont_scale(c.scale), 0); // which makes the caches this case draws from
    ASSERT_EQ(sdl_jfont_effect(c.effect, 250, 10, 10), 0);
    c.draw(surface); // the first blit to a surface may set SDL's blit up
    allocations = 0;
    for (int i = 0; i < 3; ++i)
        c.draw(surface);
    const long seen = allocations;
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    EXPECT_EQ(seen, 0) << c.name << ": " << seen << " allocations in 3 draws";
}

// The counter itself works: an allocation the test makes is seen.
TEST(AllocationCounter, SeesAnAllocation)
{
    allocations = 0;
    SDL_Surface* s = test::make_display(8, 8);
    const long seen = allocations;
    test::free_surface(s);
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Drawing, NoAllocation, ::testing::ValuesIn(cases), test::case_name);

} // namespace
