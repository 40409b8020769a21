// Every font's cache of textures, and what happens to them when a
// renderer goes. Making textures and drawing with them is the renderer
// target's (renderer.cpp); this part builds on every SDL.
#include "targets/textures.h"

#include <algorithm>
#include <atomic>

namespace {

// The caches, in a list that fonts opened and closed on any thread change,
// and their slots' renderers, which a renderer that goes is looked for
// among from its own thread.
// NOTE: a spin lock, held for a few pointer writes, a walk of the list or
// a slot's textures destroyed, so that the library needs no thread library
// of its own.
jfont_textures* caches = nullptr;
std::atomic_flag caches_lock = ATOMIC_FLAG_INIT;

struct locked {
    locked()
    {
        while (caches_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~locked() { caches_lock.clear(std::memory_order_release); }
    locked(const locked&) = delete;
    locked& operator=(const locked&) = delete;
};

// Destroys a face's textures on one renderer, or with destroy false only
// forgets them, and lets their room go.
void drop_face(jfont_face_textures& face, bool destroy)
{
    if (destroy)
        for (int i = 0; i < face.pages * jfont_texture_kinds; ++i)
            if (face.of[i])
                jfont_destroy_texture(face.of[i]);
    jfont_release(face.of);
    face = {};
}

// Destroys the slot's textures, or with destroy false only forgets them,
// for a renderer that SDL has destroyed with them; the slot is then free.
// Under the lock, as every change of a slot's renderer is.
void drop_slot(jfont_texture_slot& slot, bool destroy)
{
    for (jfont_face_textures& face : slot.faces)
        drop_face(face, destroy);
    slot = {};
}

void drop_renderer(SDL_Renderer* r, bool destroy)
{
    if (!r)
        return;
    const locked hold;
    for (jfont_textures* cache = caches; cache; cache = cache->next)
        for (jfont_texture_slot& slot : cache->slots)
            if (slot.renderer == r)
                drop_slot(slot, destroy);
}

} // namespace

void jfont_open_textures(jfont_textures& cache)
{
    const locked hold;
    cache.prev = nullptr;
    cache.next = caches;
    if (caches)
        caches->prev = &cache;
    caches = &cache;
}

void jfont_close_textures(jfont_textures& cache)
{
    jfont_free_textures(cache);
    const locked hold;
    if (cache.prev)
        cache.prev->next = cache.next;
    else if (caches == &cache)
        caches = cache.next;
    if (cache.next)
        cache.next->prev = cache.prev;
    cache.prev = cache.next = nullptr;
}

void jfont_free_textures(jfont_textures& cache)
{
    const locked hold;
    for (jfont_texture_slot& slot : cache.slots)
        drop_slot(slot, true);
}

void jfont_claim_slot(jfont_texture_slot& slot, SDL_Renderer* r)
{
    const locked hold;
    drop_slot(slot, true);
    slot.renderer = r;
}

jfont_face_textures* jfont_face_textures_of(jfont_texture_slot& slot, int id, int pages)
{
    jfont_face_textures& face = slot.faces[std::size_t(id)];
    if (face.of)
        return &face;
    const std::size_t n = std::size_t(pages) * jfont_texture_kinds;
    void* memory = jfont_allocate(n * (sizeof(SDL_Texture*) + sizeof(std::uint64_t)));
    if (!memory)
        return nullptr; // SDL says why
    face.of = static_cast<SDL_Texture**>(memory);
    face.retry = reinterpret_cast<std::uint64_t*>(face.of + n);
    face.pages = pages;
    for (std::size_t i = 0; i < n; ++i)
        face.of[i] = nullptr, face.retry[i] = 0;
    return &face;
}

void jfont_free_face_textures(jfont_textures& cache, int id)
{
    // The renderers stay the font's; only what was made of the face goes.
    for (jfont_texture_slot& slot : cache.slots)
        drop_face(slot.faces[std::size_t(id)], true);
}

void jfont_sync_textures(jfont_textures& cache, const jfont_source& source)
{
    for (int id = 0; id < jfont_max_faces; ++id)
        if (cache.generation[std::size_t(id)] != source.faces[std::size_t(id)].generation) {
            jfont_free_face_textures(cache, id);
            cache.generation[std::size_t(id)] = source.faces[std::size_t(id)].generation;
        }
}

void jfont_release_renderer(SDL_Renderer* r) { drop_renderer(r, true); }

void jfont_renderer_gone(SDL_Renderer* r) { drop_renderer(r, false); }

int jfont_texture_count(const jfont_textures& cache, SDL_Renderer* r)
{
    int count = 0;
    for (const jfont_texture_slot& slot : cache.slots)
        if (slot.renderer && (!r || slot.renderer == r))
            for (const jfont_face_textures& face : slot.faces)
                count += int(std::count_if(face.of, face.of + face.pages * jfont_texture_kinds,
                                           [](SDL_Texture* t) { return t != nullptr; }));
    return count;
}
