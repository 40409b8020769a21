// Font objects: opening one from its sheets, what it owns, and closing it.
#include "api/font.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

void jfont_init_font(sdl_jfont_font& font, jfont_font_room& room)
{
    font.source = {};
    font.blits = {};
    font.textures = {};
    font.room = &room;
    auto place = [&font](jfont_face_id id, auto& cells) {
        jfont_face& face = font.source.faces[id];
        face.grid = jfont_grid_of(id);
        face.bits = cells.bits;
        jfont_place_store(font.blits, id, {cells.made, cells.rows, cells.tints});
    };
    place(jfont_byte_face, room.bytes);
    place(jfont_kanji_face, room.kanji);
    jfont_open_textures(font.textures);
}

void jfont_replace_face(sdl_jfont_font& font, jfont_face_id id, SDL_Surface* sheet)
{
    // What the targets made of the face goes now, not at their next draw,
    // so that a font that is reloaded holds no more than one set.
    jfont_free_face_store(font.blits, id);
    jfont_free_face_textures(font.textures, id);
    jfont_face& face = font.source.faces[id];
    jfont_set_face(face, id, sheet, {face.bits});
}

void jfont_empty_font(sdl_jfont_font& font)
{
    for (int id = 0; id < jfont_faces; ++id)
        jfont_free_face_store(font.blits, id);
    jfont_free_textures(font.textures);
    for (jfont_face& face : font.source.faces)
        jfont_clear_face(face);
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
    jfont_init_font(font, opened->room);
    jfont_replace_face(font, jfont_byte_face, bytes);
    jfont_replace_face(font, jfont_kanji_face, kanji);
    return &font;
}

void sdl_jfont_close(sdl_jfont_font* font)
{
    if (!font)
        return;
    jfont_finish_font(*font);
    jfont_release(reinterpret_cast<opened_font*>(font)); // the font is its first member
}

int sdl_jfont_font_metrics(const sdl_jfont_font* font, sdl_jfont_metrics* metrics)
{
    if (!font || !metrics) {
        SDL_SetError(!font ? "no font" : "nowhere to put the metrics");
        return -1;
    }
    const jfont_face& half = font->source.faces[jfont_byte_face];
    const jfont_face& full = font->source.faces[jfont_kanji_face];
    metrics->half_width = half.cell_w;
    metrics->full_width = full.cell_w;
    metrics->height = std::max(half.cell_h, full.cell_h);
    return 0;
}

} // extern "C"
