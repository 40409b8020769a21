// Font objects: opening one from its sheets, what it owns, and closing it.
#include "api/font.h"
#include "font/font_file.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// The font's metrics from its faces': the tallest ascent and the deepest
// descent, and each face's top line below the font's, so that all share a
// baseline.
void measure(jfont_source& source)
{
    int ascent = 0, descent = 0;
    for (int f = 0; f < source.count; ++f)
        if (const jfont_face& face = source.faces[std::size_t(f)]; face.present())
            ascent = std::max(ascent, face.ascent), descent = std::max(descent, face.descent);
    source.ascent = ascent > 0 || descent > 0 ? ascent : jfont_cell;
    source.descent = descent;
    for (int f = 0; f < source.count; ++f)
        source.faces[std::size_t(f)].drop = source.ascent - source.faces[std::size_t(f)].ascent;
}

} // namespace

void jfont_init_font(sdl_jfont_font& font, jfont_font_room* room)
{
    font.source = {};
    font.blits = {};
    font.textures = {};
    font.room = room;
    if (room) {
        font.source.sheets = true;
        font.source.count = 2;
        auto place = [&font](int id, auto& cells) {
            jfont_face& face = font.source.faces[std::size_t(id)];
            face.sheet.grid = jfont_grid_of(id);
            face.sheet.bits = cells.bits;
            jfont_place_store(font.blits, id, {cells.made, cells.rows, cells.tints});
        };
        place(jfont_byte_face, room->bytes);
        place(jfont_kanji_face, room->kanji);
    }
    jfont_open_textures(font.textures);
}

void jfont_replace_face(sdl_jfont_font& font, int id, SDL_Surface* sheet)
{
    // What the targets made of the face goes now, not at their next draw,
    // so that a font that is reloaded holds no more than one set.
    jfont_free_face_store(font.blits, id);
    jfont_free_face_textures(font.textures, id);
    jfont_face& face = font.source.faces[std::size_t(id)];
    jfont_set_sheet(face, id, sheet, face.sheet.bits);
    measure(font.source);
}

bool jfont_add_file(sdl_jfont_font& font, const char* path, int pixel_size)
{
    jfont_source& source = font.source;
    if (source.sheets || source.count == jfont_max_faces) {
        SDL_SetError(source.sheets ? "%s: a font of sheets takes no font files"
                                   : "%s: a font reads at most 8 files", path ? path : "(null)");
        return false;
    }
    const int id = source.count;
    jfont_face& face = source.faces[std::size_t(id)];
    if (!jfont_read_font_file(path, pixel_size, face))
        return false; // the error names the path
    jfont_release_face_store(font.blits, id); // its storage comes with its first blit
    ++source.count;
    measure(source);
    return true;
}

void jfont_empty_font(sdl_jfont_font& font)
{
    for (int id = 0; id < jfont_max_faces; ++id)
        jfont_release_face_store(font.blits, id);
    jfont_free_textures(font.textures);
    for (jfont_face& face : font.source.faces)
        jfont_clear_face(face);
    if (!font.source.sheets) {
        font.source.count = 0;
        font.blits = {};
    }
    measure(font.source);
}

void jfont_finish_font(sdl_jfont_font& font)
{
    jfont_empty_font(font);
    jfont_close_textures(font.textures);
}

namespace {

// An opened font and its per-cell data, in one allocation.
struct opened_font {
    sdl_jfont_font font;
    jfont_font_room room;
};

static_assert(std::is_standard_layout_v<opened_font>, "an opened font is found from its font");
static_assert(std::is_aggregate_v<opened_font> && std::is_trivially_destructible_v<opened_font>,
              "an opened font is made by its allocation and goes with it");

} // namespace

extern "C" {

sdl_jfont_font* sdl_jfont_open_sheets(const char* byte_sheet, const char* kanji_sheet)
{
    if (!byte_sheet && !kanji_sheet) {
        SDL_SetError("no sheet named: a font needs a byte sheet, a full-width sheet or both");
        return nullptr;
    }
    // Both sheets first, so that a failure leaves nothing to undo but them.
    SDL_Surface* bytes = byte_sheet ? jfont_open_sheet(byte_sheet, jfont_byte_face) : nullptr;
    if (byte_sheet && !bytes)
        return nullptr;
    SDL_Surface* kanji = kanji_sheet ? jfont_open_sheet(kanji_sheet, jfont_kanji_face) : nullptr;
    if (kanji_sheet && !kanji) {
        jfont_free_surface(bytes);
        return nullptr;
    }
    void* memory = jfont_allocate(sizeof(opened_font));
    if (!memory) {
        jfont_free_surface(bytes);
        jfont_free_surface(kanji);
        return nullptr; // SDL says why
    }
    // NOTE: an aggregate, which the allocation makes; zeroed, its per-cell
    // data is empty, and jfont_init_font sets the rest. No placement new,
    // which would bring a C++ function of its own name into the library.
    std::memset(memory, 0, sizeof(opened_font));
    auto* opened = static_cast<opened_font*>(memory);
    sdl_jfont_font& font = opened->font;
    jfont_init_font(font, &opened->room);
    jfont_replace_face(font, jfont_byte_face, bytes);
    jfont_replace_face(font, jfont_kanji_face, kanji);
    return &font;
}

sdl_jfont_font* sdl_jfont_open(const char* path, int pixel_size)
{
    void* memory = jfont_allocate(sizeof(sdl_jfont_font));
    if (!memory)
        return nullptr; // SDL says why
    // NOTE: an aggregate, which the allocation makes, as an opened font of sheets.
    std::memset(memory, 0, sizeof(sdl_jfont_font));
    auto* font = static_cast<sdl_jfont_font*>(memory);
    jfont_init_font(*font, nullptr);
    if (!jfont_add_file(*font, path, pixel_size)) {
        sdl_jfont_close(font);
        return nullptr;
    }
    return font;
}

int sdl_jfont_add(sdl_jfont_font* font, const char* path, int pixel_size)
{
    if (!font) {
        SDL_SetError("no font");
        return -1;
    }
    return jfont_add_file(*font, path, pixel_size) ? 0 : -1;
}

void sdl_jfont_close(sdl_jfont_font* font)
{
    if (!font)
        return;
    jfont_finish_font(*font);
    jfont_release(font); // an opened font of sheets begins with its font
}

int sdl_jfont_font_metrics(const sdl_jfont_font* font, sdl_jfont_metrics* metrics)
{
    if (!font || !metrics) {
        SDL_SetError(!font ? "no font" : "nowhere to put the metrics");
        return -1;
    }
    const jfont_source& source = font->source;
    // The advance of the first of these characters that the font has.
    const auto advance = [&source](std::initializer_list<char32_t> codes, int otherwise) {
        for (char32_t c : codes)
            for (int f = 0; f < source.count; ++f)
                if (const jfont_face& face = source.faces[std::size_t(f)]; face.kind == jfont_face_kind::file)
                    if (const int i = face.file.glyph_of(c); i >= 0)
                        return face.advance_of(i);
        return otherwise;
    };
    if (source.sheets) {
        metrics->half_width = source.faces[jfont_byte_face].sheet.cell_w;
        metrics->full_width = source.faces[jfont_kanji_face].sheet.cell_w;
    } else {
        metrics->half_width = advance({U'A', U'0', U'\uFF71', U' '}, 0);
        metrics->full_width = advance({U'\u3042', U'\u4E00', U'\u3000'}, 2 * metrics->half_width);
    }
    metrics->height = source.line();
    metrics->ascent = source.ascent;
    metrics->descent = source.descent;
    return 0;
}

} // extern "C"
