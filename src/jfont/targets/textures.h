// The renderer target's cache of a font: its textures on each renderer that
// drew it, by the renderer's slot, face, kind and page, each made when that
// renderer first draws that way. A sheet is one page; a font file's glyphs
// are pages of jfont_page_glyphs each, so that a font of thousands of
// glyphs makes textures of those it draws. A font keeps textures on a few renderers
// at most; one more takes the slot of the one drawn on longest ago. Every
// cache is known here, so that a renderer that goes is forgotten by all of
// them at once.
#pragma once

#include "font/source.h"

#include <array>
#include <cstdint>

// Renderers that one font keeps textures on at once.
inline constexpr int jfont_max_renderers = 8;

enum class jfont_texture_kind : std::uint8_t {
    own_colours, // the face's pixels in the colours it was loaded with, the key clear
    white_ink,   // every pixel that is not the key in white, for colour modulation
    outline,     // every cell's outline mask in white, in cells of 10 x 10
    shadow,      // every cell's shadow mask in white, in cells of 8 x 8
};

inline constexpr int jfont_texture_kinds = 4;

// Draws through a renderer after which a texture that SDL refused there is
// asked for again: a refusal may pass (memory, a lost device), but a
// renderer that cannot make one is not asked at every glyph.
inline constexpr std::uint64_t jfont_texture_retry = 64;

// A font file's page: a grid of jfont_page_columns x jfont_page_columns
// glyphs, by their index.
inline constexpr int jfont_page_columns = 32;
inline constexpr int jfont_page_glyphs = jfont_page_columns * jfont_page_columns;

// A face's textures on one renderer, by kind and page, in memory that the
// face's first draw there asks for.
struct jfont_face_textures {
    SDL_Texture** of = nullptr;     // a kind's pages, one kind after another
    std::uint64_t* retry = nullptr; // where SDL refused one: the cache's clock from which it is asked again
    int pages = 0;

    SDL_Texture*& at(jfont_texture_kind kind, int page) { return of[int(kind) * pages + page]; }
    std::uint64_t& retry_at(jfont_texture_kind kind, int page) { return retry[int(kind) * pages + page]; }
};

// A renderer that a cache holds textures on, and those textures.
struct jfont_texture_slot {
    SDL_Renderer* renderer = nullptr;
    std::uint64_t last_used = 0; // the cache's clock when it last drew there
    bool geometry = false;       // draws a call's copies as triangles (jfont_renders_geometry)
    std::array<jfont_face_textures, jfont_max_faces> faces{};
};

// The face's textures of the slot, room for pages of them asked for the
// first time; null, with SDL's error, when there is no memory for it.
jfont_face_textures* jfont_face_textures_of(jfont_texture_slot& slot, int id, int pages);

struct jfont_textures {
    std::array<jfont_texture_slot, jfont_max_renderers> slots{};
    std::uint64_t clock = 0; // draws through a renderer, for the slot used longest ago
    std::array<std::uint64_t, jfont_max_faces> generation{}; // each face's, when its textures were made
    jfont_textures* prev = nullptr; // every cache, in a list
    jfont_textures* next = nullptr;
};

// Makes the cache known, so that renderers that go are forgotten by it;
// and unknown again, its textures destroyed first.
void jfont_open_textures(jfont_textures& cache);
void jfont_close_textures(jfont_textures& cache);

// Destroys every texture of the cache and lets go of every renderer.
void jfont_free_textures(jfont_textures& cache);

// Destroys the slot's textures and gives it to r.
void jfont_claim_slot(jfont_texture_slot& slot, SDL_Renderer* r);

// Destroys the cache's textures of face id on every renderer.
void jfont_free_face_textures(jfont_textures& cache, int id);

// Destroys what the cache made of a face that has changed since.
void jfont_sync_textures(jfont_textures& cache, const jfont_source& source);

// Destroys the textures of every cache on r, and lets go of r.
void jfont_release_renderer(SDL_Renderer* r);

// Forgets r in every cache, its textures gone with it (SDL destroyed them).
void jfont_renderer_gone(SDL_Renderer* r);

// The textures that the cache holds on r (on every renderer for null).
int jfont_texture_count(const jfont_textures& cache, SDL_Renderer* r);
