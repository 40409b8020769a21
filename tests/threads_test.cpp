// Fonts on several threads at once, as jfont.h promises: each thread opens
// fonts of its own and draws with them on surfaces of its own, many times,
// while other threads open and close fonts; two threads draw at the very
// same moment, round after round; and on SDL2 and SDL3, threads draw through
// renderers of their own, which they destroy and make anew. What each draws
// must be what the same drawing made on one thread, before any other
// started, drew: pixel for pixel, and every extent measured. The scene takes
// every way the surface target draws: the direct writes on surfaces of 32,
// 24, 16 and 8 bits, the blits from the sheets and from the font's store of
// scaled cells and masks, made as they are first drawn, in the sheets' own
// colours, a style's colour and markup's. Built under ThreadSanitizer too
// (JFONT_SANITIZE_THREADS), where any race it sees fails the test.
#include "jfont.h"
#include "support/port.h"
#include "support/scratch.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A barrier of count threads, phase after phase, that waits by yielding.
// NOTE: not std::barrier or std::latch, whose waits the C++ runtime makes
// its own way, and which under wine now and then never wake.
class gate {
public:
    explicit gate(int count) : count_(count) {}

    void arrive_and_wait()
    {
        int phase;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            phase = phase_.load();
            if (++arrived_ == count_) {
                next();
                return;
            }
        }
        while (phase_.load() == phase)
            std::this_thread::yield();
    }

    // Leaves: every later phase waits for one fewer.
    void arrive_and_drop()
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (--count_ > 0 && arrived_ >= count_)
            next();
    }

private:
    void next()
    {
        arrived_ = 0;
        phase_.fetch_add(1);
    }

    std::mutex mutex_;
    int count_, arrived_ = 0;
    std::atomic<int> phase_{0};
};

// ---- The scene ------------------------------------------------------------------

constexpr int scene_w = 256, scene_h = 168;

// The fonts a scene is drawn with: the shipped sheets, and the test's
// fixtures, palettised and true-colour, whose inks are several colours, so
// that their glyphs are blitted wherever they are drawn in their own.
enum class Sheets { shipped, fixture, true_colour };
constexpr std::array<Sheets, 3> all_sheets = {Sheets::shipped, Sheets::fixture, Sheets::true_colour};

const char* name_of(Sheets sheets)
{
    switch (sheets) {
    case Sheets::shipped: return "shipped";
    case Sheets::fixture: return "fixture";
    case Sheets::true_colour: return "true_colour";
    }
    return "?";
}

// One call of the scene: a style (none for the default) and a box, and the
// text drawn and measured with them.
struct Call {
    bool styled;
    sdl_jfont_style style;
    sdl_jfont_box box;
    const char* text;
};

sdl_jfont_style style(int scale, int effect, SDL_Color effect_colour, SDL_Color colour, int flags = 0,
                      int spacing = 0)
{
    sdl_jfont_style s{};
    s.scale = scale;
    s.effect = effect;
    s.effect_color = effect_colour;
    s.color = colour;
    s.flags = flags;
    s.line_spacing = spacing;
    return s;
}

sdl_jfont_box box(int x, int y, int w = 0, int h = 0, int first_line = 0, int typing = 0, int shown = 0)
{
    sdl_jfont_box b{};
    b.x = x, b.y = y, b.w = w, b.h = h;
    b.first_line = first_line, b.typing = typing, b.shown = shown;
    return b;
}

constexpr SDL_Color own{0, 0, 0, 0}; // alpha 0: the sheets' own colours
constexpr SDL_Color orange{255, 128, 0, 255}, sky{0, 192, 255, 255}, green{0, 255, 64, 255},
    yellow{255, 255, 0, 255}, black{0, 0, 0, 255};

// Many rows of the full-width sheet, so that the store makes many of its
// rows while other threads make theirs.
const char* const kanji = "東京大阪語学雪月花鳥風山川海空森林火水木金土日曜週年";

const Call calls[] = {
    // The default style: on the 32-bit and 8-bit surfaces, the shipped
    // sheets' glyphs are written straight into the pixels.
    {false, {}, box(2, 2), "Hello, ﾃｽﾄ かな 漢字の試験 ABCxyz 0123"},
    {true, style(1, JFONT_EFFECT_NONE, own, orange), box(2, 12), "Coloured 色付きの文字 ｶﾗｰ"},
    // Scaled and outlined, shadowed in a colour, partly beyond the left edge.
    {true, style(2, JFONT_EFFECT_OUTLINE, green, own), box(3, 23), "Ab漢字ｶﾅ!?{x}"},
    {true, style(3, JFONT_EFFECT_SHADOW, yellow, sky), box(-5, 44), "影付き Ab"},
    {true, style(1, JFONT_EFFECT_OUTLINE, black, own), box(0, 72), kanji},
    // Markup's colours, nested, in a centred box that breaks lines.
    {true, style(1, JFONT_EFFECT_NONE, own, own, JFONT_MARKUP | JFONT_ALIGN_CENTER), box(4, 84, 200),
     "{color=#FF8000}橙色{color=#00C0FF}空色の{/color}ｶﾅ{/color}と普通の文字、{{括弧}}も"
     "{color=#40FF40}緑{/color}"},
    // Lines broken between phrases, spaced, aligned right, a page of them
    // typed out part way, over a coloured style.
    {true, style(1, JFONT_EFFECT_SHADOW, black, orange, JFONT_WRAP_PHRASES | JFONT_ALIGN_RIGHT | JFONT_MARKUP, 2),
     box(8, 110, 150, 30, 1, 1, 40),
     "今日はとても良い天気ですね。{color=#FF00FF}明日の予定{/color}を決めましょう。"
     "私たちは公園へ行きます。"},
    // Markup at scale 2 with an outline, running off the right edge.
    {true, style(2, JFONT_EFFECT_OUTLINE, sky, own, JFONT_MARKUP), box(150, 144),
     "{color=#FFFF00}黄{/color}{color=#FF4000}赤{/color}Zz"},
};

bool same(const sdl_jfont_extent& a, const sdl_jfont_extent& b)
{
    return a.w == b.w && a.h == b.h && a.lines == b.lines && a.cells == b.cells &&
           a.page_lines == b.page_lines && a.page_start == b.page_start && a.page_cells == b.page_cells;
}

// ---- Surfaces -------------------------------------------------------------------

// What a scene is drawn on: surfaces of 32, 24 and 16 bits and an 8-bit one
// with a palette of its own, which the direct writes draw on; and a 10-bit
// ARGB one, which they refuse, so that every glyph on it is a blit. Each
// thread's are wider than the others' by a few pixels, so that no two
// threads' surfaces have the same pitch.
constexpr int kinds_of_surface = 5;
struct Canvas {
    std::array<SDL_Surface*, kinds_of_surface> surfaces{};
};
constexpr std::array<const char*, kinds_of_surface> surface_names = {"xrgb8888", "rgb24", "rgb565", "argb2101010",
                                                             "index8"};
constexpr std::array<Uint32, kinds_of_surface> surface_bits = {0xFFFFFFFF, 0xFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF};

// A canvas for the thread of slot: slot x 4 pixels wider than the scene.
Canvas make_canvas(int slot)
{
    const int w = scene_w + 4 * slot, h = scene_h;
    Canvas c;
    c.surfaces[0] = test::create_surface(w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    c.surfaces[1] = test::create_surface(w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    c.surfaces[2] = test::create_surface(w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    c.surfaces[3] = test::create_surface(w, h, 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000);
    c.surfaces[4] = test::create_surface(w, h, 8, 0, 0, 0, 0);
    if (SDL_Surface* s = c.surfaces[4]) {
        std::array<SDL_Color, 256> colours;
        for (int i = 0; i < 256; ++i) // a 6 x 7 x 6 cube of colours
            colours[std::size_t(i)] = {Uint8(i % 6 * 51), Uint8(i / 6 % 7 * 42), Uint8(i / 42 % 6 * 51), 255};
        colours[255] = {0, 0, 128, 255};
        test::set_colours(s, colours.data(), 0, 256);
    }
    return c;
}

bool whole(const Canvas& c)
{
    for (SDL_Surface* s : c.surfaces)
        if (!s)
            return false;
    return true;
}

// Each surface's clip rectangle while the scene is drawn: the whole of it
// on the first three, less on the others.
SDL_Rect clip_of(const SDL_Surface* s, std::size_t i)
{
    switch (i) {
    case 3: return {0, 1, Uint16(s->w - 6), Uint16(s->h - 4)};
    case 4: return {4, 3, Uint16(s->w - 10), Uint16(s->h - 8)};
    }
    return {0, 0, Uint16(s->w), Uint16(s->h)};
}

void free_canvas(Canvas& c)
{
    for (SDL_Surface*& s : c.surfaces) {
        if (s)
            test::free_surface(s);
        s = nullptr;
    }
}

// Whether every row of a and b, surfaces of one format and size, holds the
// same bytes: checked after every round, cheaply.
bool same_pixels(SDL_Surface* a, SDL_Surface* b)
{
    const std::size_t row = std::size_t(a->w) * std::size_t(test::bytes_per_pixel(a));
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, row) != 0)
            return false;
    return true;
}

// ---- Drawing it -----------------------------------------------------------------

// What a thread drew: the extents of every call, measured and drawn, and
// the font's metrics; and what went wrong, "" when nothing did.
struct Drawn {
    std::vector<sdl_jfont_extent> extents;
    sdl_jfont_metrics metrics{};
    std::string error;
};

// Clears the canvas to navy (everything, the clip aside) and draws the
// scene on each of its surfaces with font, measuring every call as well.
Drawn draw_scene(sdl_jfont_font* font, Canvas& canvas)
{
    Drawn out;
    if (!whole(canvas)) {
        out.error = "a canvas that SDL could not make whole";
        return out;
    }
    if (sdl_jfont_font_metrics(font, &out.metrics) != 0)
        out.error = std::string("sdl_jfont_font_metrics: ") + SDL_GetError();
    for (std::size_t i = 0; i < canvas.surfaces.size(); ++i) {
        SDL_Surface* s = canvas.surfaces[i];
        test::set_clip(s, nullptr);
        test::fill_rect(s, nullptr, test::map_rgb(s, 0, 0, 128));
        const SDL_Rect clip = clip_of(s, i);
        test::set_clip(s, &clip);
        for (const Call& call : calls) {
            const sdl_jfont_style* look = call.styled ? &call.style : nullptr;
            sdl_jfont_extent drawn{}, measured{};
            if (sdl_jfont_draw(s, font, look, &call.box, call.text, &drawn) != 0 && out.error.empty())
                out.error = std::string("sdl_jfont_draw on ") + surface_names[i] + ": " + SDL_GetError();
            if (sdl_jfont_measure(font, look, &call.box, call.text, &measured) != 0 && out.error.empty())
                out.error = std::string("sdl_jfont_measure: ") + SDL_GetError();
            out.extents.push_back(drawn);
            out.extents.push_back(measured);
        }
    }
    return out;
}

// What a scene drawn with one kind of font must come to.
struct Reference {
    Canvas canvas;
    Drawn drawn;
};

// What went wrong with a scene drawn on a thread, against the reference:
// "" when it is the reference's, pixels, extents and metrics.
std::string against(const Drawn& drawn, const Canvas& canvas, const Reference& reference)
{
    if (!drawn.error.empty())
        return drawn.error;
    if (drawn.extents.size() != reference.drawn.extents.size())
        return "a scene of " + std::to_string(drawn.extents.size()) + " extents";
    for (std::size_t i = 0; i < drawn.extents.size(); ++i)
        if (!same(drawn.extents[i], reference.drawn.extents[i]))
            return "extent " + std::to_string(i) + " differs from the reference's";
    const sdl_jfont_metrics& m = drawn.metrics;
    const sdl_jfont_metrics& r = reference.drawn.metrics;
    if (m.half_width != r.half_width || m.full_width != r.full_width || m.height != r.height)
        return "the metrics differ from the reference's";
    for (std::size_t i = 0; i < canvas.surfaces.size(); ++i)
        if (!same_pixels(canvas.surfaces[i], reference.canvas.surfaces[i]))
            return std::string("the pixels on ") + surface_names[i] + " differ from the reference's";
    return "";
}

// ---- The fixture ----------------------------------------------------------------

class Threads : public ::testing::Test {
protected:
    // The threads' slots: each has canvases of a width of its own.
    static constexpr int slots = 6;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        for (bool palettised : {true, false}) {
            const std::string depth = palettised ? "8" : "24";
            SDL_Surface* sheet = test::make_fixture_sheet(palettised);
            SDL_Surface* kanji_sheet = test::make_fixture_kanji_sheet(palettised);
            const std::string byte_path = test::save_temp_bmp(sheet, "threads" + depth + ".bmp");
            const std::string kanji_path = test::save_temp_bmp(kanji_sheet, "threads-kanji" + depth + ".bmp");
            test::free_surface(sheet);
            test::free_surface(kanji_sheet);
            paths[index(palettised ? Sheets::fixture : Sheets::true_colour)] = {byte_path, kanji_path};
        }
        paths[index(Sheets::shipped)] = {JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH};
        // Each kind's scene drawn here, on this one thread, before any other
        // thread starts, on every slot's canvas: what every thread must draw.
        for (Sheets sheets : all_sheets) {
            sdl_jfont_font* font = open(sheets);
            ASSERT_NE(font, nullptr) << SDL_GetError();
            for (int slot = 0; slot < slots; ++slot) {
                Reference& r = reference(slot, sheets);
                r.canvas = make_canvas(slot);
                for (std::size_t i = 0; i < r.canvas.surfaces.size(); ++i)
                    ASSERT_NE(r.canvas.surfaces[i], nullptr) << surface_names[i] << ": " << SDL_GetError();
                r.drawn = draw_scene(font, r.canvas);
                ASSERT_EQ(r.drawn.error, "") << name_of(sheets);
            }
            sdl_jfont_close(font);
        }
        ready = true;
    }
    static void TearDownTestSuite()
    {
        for (auto& kinds : references)
            for (Reference& r : kinds)
                free_canvas(r.canvas);
        SDL_Quit();
    }

    void SetUp() override { ASSERT_TRUE(ready) << "no reference to draw against"; }

    static std::size_t index(Sheets sheets) { return std::size_t(sheets); }

    static Reference& reference(int slot, Sheets sheets)
    {
        return references[std::size_t(slot)][index(sheets)];
    }

    static sdl_jfont_font* open(Sheets sheets)
    {
        const auto& [byte_sheet, kanji_sheet] = paths[index(sheets)];
        return sdl_jfont_open_sheets(byte_sheet.c_str(), kanji_sheet.c_str());
    }

    // The scene that the thread of slot drew last with a font of the kind,
    // against the reference, through the tests' comparison, which saves
    // both pictures when they differ.
    static void expect_reference(const Canvas& canvas, int slot, Sheets sheets, const std::string& what)
    {
        const Reference& r = reference(slot, sheets);
        for (std::size_t i = 0; i < canvas.surfaces.size(); ++i)
            EXPECT_EQ(test::compare(canvas.surfaces[i], r.canvas.surfaces[i],
                                    "threads-" + what + "-" + name_of(sheets) + "-" + surface_names[i],
                                    surface_bits[i]),
                      "");
    }

    static inline std::array<std::array<std::string, 2>, all_sheets.size()> paths;
    static inline std::array<std::array<Reference, all_sheets.size()>, slots> references;
    static inline bool ready = false;
};

// What one thread found: its first failure and the round it came in.
struct Outcome {
    std::string failure;
    int round = -1;
    void fail(int at, const std::string& why)
    {
        if (failure.empty())
            failure = why, round = at;
    }
};

// Runs body(t) for t from 0 to count - 1, each on a thread that SDL starts
// (port.h says why), and waits for them all. A thread that SDL cannot
// start fails the test, and stand_in does for it what it would have done
// for the others to go on: arrive where they wait for it.
void run_threads(int count, const std::function<void(int)>& body, const std::function<void()>& stand_in)
{
    struct Run {
        const std::function<void(int)>* body;
        int t;
    };
    std::vector<Run> runs;
    for (int t = 0; t < count; ++t)
        runs.push_back({&body, t});
    auto run = [](void* data) {
        const Run& r = *static_cast<const Run*>(data);
        (*r.body)(r.t);
        return 0;
    };
    std::vector<SDL_Thread*> threads;
    for (Run& r : runs) {
        SDL_Thread* thread = test::start_thread(run, &r);
        if (!thread) {
            ADD_FAILURE() << "SDL started no thread " << r.t << ": " << SDL_GetError();
            stand_in();
        }
        threads.push_back(thread);
    }
    for (SDL_Thread* thread : threads)
        if (thread)
            test::wait_thread(thread);
}

// Four threads each open a font of every kind and draw the scene with each
// on canvases of their own, round after round, while two more open a font,
// draw the scene once with it and close it, over and over, and fail to open
// a sheet that is not there, whose error must name their own file. All six
// start at once.
TEST_F(Threads, fonts_draw_on_their_own_surfaces_while_others_open_and_close)
{
    constexpr int drawers = 4, openers = 2, rounds = 12, opens = 9;
    static_assert(drawers + openers <= slots, "a slot for each thread");
    static_assert(opens >= int(all_sheets.size()), "every opener draws every kind");
    gate start(drawers + openers);
    std::array<Outcome, drawers + openers> outcomes;
    std::array<std::array<Canvas, all_sheets.size()>, drawers + openers> canvases;
    for (int t = 0; t < drawers + openers; ++t)
        for (Canvas& c : canvases[std::size_t(t)])
            c = make_canvas(t);

    auto drawer = [&](int t) {
        Outcome& out = outcomes[std::size_t(t)];
        std::array<sdl_jfont_font*, all_sheets.size()> fonts{};
        start.arrive_and_wait();
        for (Sheets sheets : all_sheets)
            if (!(fonts[index(sheets)] = open(sheets)))
                out.fail(0, std::string("opening the ") + name_of(sheets) + " font: " + SDL_GetError());
        for (int round = 0; round < rounds && out.failure.empty(); ++round)
            for (Sheets sheets : all_sheets) {
                Canvas& canvas = canvases[std::size_t(t)][index(sheets)];
                const Drawn drawn = draw_scene(fonts[index(sheets)], canvas);
                if (const std::string why = against(drawn, canvas, reference(t, sheets)); !why.empty())
                    out.fail(round, std::string(name_of(sheets)) + ": " + why);
            }
        for (sdl_jfont_font* font : fonts)
            sdl_jfont_close(font);
    };
    auto opener = [&](int t) {
        Outcome& out = outcomes[std::size_t(t)];
        const std::string missing = test::scratch_path("missing-" + std::to_string(t) + ".bmp");
        start.arrive_and_wait();
        for (int round = 0; round < opens && out.failure.empty(); ++round) {
            const Sheets sheets = all_sheets[std::size_t(round + t) % all_sheets.size()];
            sdl_jfont_font* font = open(sheets);
            if (!font) {
                out.fail(round, std::string("opening the ") + name_of(sheets) + " font: " + SDL_GetError());
                break;
            }
            Canvas& canvas = canvases[std::size_t(t)][index(sheets)];
            const Drawn drawn = draw_scene(font, canvas);
            sdl_jfont_close(font);
            if (const std::string why = against(drawn, canvas, reference(t, sheets)); !why.empty())
                out.fail(round, std::string(name_of(sheets)) + ": " + why);
            if (sdl_jfont_open_sheets(missing.c_str(), nullptr))
                out.fail(round, missing + " opened");
            else if (std::string(SDL_GetError()).find(missing) == std::string::npos)
                out.fail(round, std::string("the error names another file: ") + SDL_GetError());
        }
    };

    run_threads(
        drawers + openers, [&](int t) { t < drawers ? drawer(t) : opener(t); }, [&] { start.arrive_and_drop(); });

    for (int t = 0; t < drawers + openers; ++t) {
        const Outcome& out = outcomes[std::size_t(t)];
        EXPECT_EQ(out.failure, "") << "thread " << t << ", round " << out.round;
        for (Sheets sheets : all_sheets)
            expect_reference(canvases[std::size_t(t)][index(sheets)], t, sheets, "thread" + std::to_string(t));
    }
    for (auto& kinds : canvases)
        for (Canvas& c : kinds)
            free_canvas(c);
}

// Two threads, each with a font of its own of one kind, open it at the same
// moment and then draw the scene at the same moment, round after round: a
// barrier before every round sets them off together.
TEST_F(Threads, two_fonts_draw_at_the_same_moment)
{
    constexpr int rounds = 20;
    for (Sheets sheets : all_sheets) {
        SCOPED_TRACE(name_of(sheets));
        gate together(2);
        std::array<Outcome, 2> outcomes;
        std::array<Canvas, 2> canvases{make_canvas(0), make_canvas(1)};
        auto draw = [&](int t) {
            Outcome& out = outcomes[std::size_t(t)];
            Canvas& canvas = canvases[std::size_t(t)];
            together.arrive_and_wait();
            sdl_jfont_font* font = open(sheets);
            if (!font)
                out.fail(0, std::string("opening the font: ") + SDL_GetError());
            for (int round = 0; round < rounds; ++round) {
                together.arrive_and_wait(); // both go through every round, the one that failed too
                if (!font)
                    continue;
                const Drawn drawn = draw_scene(font, canvas);
                if (const std::string why = against(drawn, canvas, reference(t, sheets)); !why.empty())
                    out.fail(round, why);
            }
            sdl_jfont_close(font);
        };
        run_threads(2, draw, [&] { together.arrive_and_drop(); });
        for (int t = 0; t < 2; ++t) {
            const Outcome& out = outcomes[std::size_t(t)];
            EXPECT_EQ(out.failure, "") << "thread " << t << ", round " << out.round;
            expect_reference(canvases[std::size_t(t)], t, sheets, "together" + std::to_string(t));
            free_canvas(canvases[std::size_t(t)]);
        }
    }
}

#if SDL_MAJOR_VERSION >= 2

// The scene through r, on what it draws on cleared to navy; the extents
// that every call gives, and the font's metrics.
Drawn render_scene(SDL_Renderer* r, sdl_jfont_font* font)
{
    Drawn out;
    if (sdl_jfont_font_metrics(font, &out.metrics) != 0)
        out.error = std::string("sdl_jfont_font_metrics: ") + SDL_GetError();
    test::clear(r, 0, 0, 128);
    for (const Call& call : calls) {
        sdl_jfont_extent drawn{};
        if (sdl_jfont_render(r, font, call.styled ? &call.style : nullptr, &call.box, call.text, &drawn) != 0 &&
            out.error.empty())
            out.error = std::string("sdl_jfont_render: ") + SDL_GetError();
        out.extents.push_back(drawn);
    }
    test::flush(r);
    return out;
}

// Four threads, each with a font of its own and a software renderer of its
// own on a surface of its own, draw the scene through it round after round,
// a barrier before every round setting them off together. Every other round
// each destroys its renderer as a program of its SDL does (on SDL2 after
// sdl_jfont_render_release), which every font hears of, and makes another,
// which its font takes a slot for at its first draw; half the threads do so
// in the rounds of the other half, so that a renderer goes while others are
// taken. What each draws must be the scene drawn on the main thread first,
// through a renderer of its own on a surface of the same size.
TEST_F(Threads, renderers_of_their_own_on_threads_of_their_own)
{
    constexpr int threads_count = 4, rounds = 16, renewed = 2;
    static_assert(threads_count <= slots, "a slot for each thread");
    auto sheets_of = [](int t) { return all_sheets[std::size_t(t) % all_sheets.size()]; };
    auto make_target = [](int t) {
        return test::create_surface(scene_w + 4 * t, scene_h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    };
    std::array<SDL_Surface*, threads_count> expected{}, targets{};
    std::array<Drawn, threads_count> expected_drawn;
    for (int t = 0; t < threads_count; ++t) {
        expected[std::size_t(t)] = make_target(t);
        targets[std::size_t(t)] = make_target(t);
        ASSERT_NE(expected[std::size_t(t)], nullptr) << SDL_GetError();
        ASSERT_NE(targets[std::size_t(t)], nullptr) << SDL_GetError();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(expected[std::size_t(t)]);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        sdl_jfont_font* font = open(sheets_of(t));
        ASSERT_NE(font, nullptr) << SDL_GetError();
        expected_drawn[std::size_t(t)] = render_scene(r, font);
        test::destroy_renderer(r);
        sdl_jfont_close(font);
        ASSERT_EQ(expected_drawn[std::size_t(t)].error, "") << name_of(sheets_of(t));
    }

    gate together(threads_count);
    std::array<Outcome, threads_count> outcomes;
    auto draw = [&](int t) {
        Outcome& out = outcomes[std::size_t(t)];
        SDL_Surface* target = targets[std::size_t(t)];
        sdl_jfont_font* font = open(sheets_of(t));
        if (!font)
            out.fail(0, std::string("opening the font: ") + SDL_GetError());
        SDL_Renderer* r = nullptr;
        for (int round = 0; round < rounds; ++round) {
            if (r && (round + t) % renewed == 0) {
                test::destroy_renderer(r);
                r = nullptr;
            }
            if (!r && !(r = SDL_CreateSoftwareRenderer(target)))
                out.fail(round, std::string("no renderer: ") + SDL_GetError());
            together.arrive_and_wait(); // every thread goes through every round, one that failed too
            if (!font || !r)
                continue;
            const Drawn drawn = render_scene(r, font);
            const Drawn& want = expected_drawn[std::size_t(t)];
            if (!drawn.error.empty())
                out.fail(round, drawn.error);
            else if (drawn.extents.size() != want.extents.size() ||
                     !std::equal(drawn.extents.begin(), drawn.extents.end(), want.extents.begin(), same))
                out.fail(round, "the extents differ from the reference's");
            else if (!same_pixels(target, expected[std::size_t(t)]))
                out.fail(round, "the pixels differ from the reference's");
        }
        if (r)
            test::destroy_renderer(r);
        sdl_jfont_close(font);
    };
    run_threads(threads_count, draw, [&] { together.arrive_and_drop(); });

    for (int t = 0; t < threads_count; ++t) {
        const Outcome& out = outcomes[std::size_t(t)];
        EXPECT_EQ(out.failure, "") << "thread " << t << ", round " << out.round;
        EXPECT_EQ(test::compare(targets[std::size_t(t)], expected[std::size_t(t)],
                                "threads-renderer" + std::to_string(t) + "-" + name_of(sheets_of(t))),
                  "");
        test::free_surface(targets[std::size_t(t)]);
        test::free_surface(expected[std::size_t(t)]);
    }
}

#endif

} // namespace
