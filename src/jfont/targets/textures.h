// The renderer target's cache of a font: its textures on each renderer that
// drew it, by the renderer's slot, face and kind, each made when that
// renderer first draws that way. A font keeps textures on a few renderers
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

// A renderer that a cache holds textures on, and those textures.
struct jfont_texture_slot {
    SDL_Renderer* renderer = nullptr;
    std::uint64_t last_used = 0; // the cache's clock when it last drew there
    bool geometry = false;       // draws a call's copies as triangles (jfont_renders_geometry)
    std::array<std::array<SDL_Texture*, jfont_texture_kinds>, jfont_faces> of{};
    // Where SDL refused a texture: the cache's clock from which it is asked again.
    std::array<std::array<std::uint64_t, jfont_texture_kinds>, jfont_faces> retry{};
};

struct jfont_textures {
    std::array<jfont_texture_slot, jfont_max_renderers> slots{};
    std::uint64_t clock = 0; // draws through a renderer, for the slot used longest ago
    std::array<std::uint64_t, jfont_faces> generation{}; // each face's, when its textures were made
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
