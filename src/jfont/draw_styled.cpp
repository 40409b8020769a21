// Drawing with a scale or an effect set: a pass of effects under a pass of
// glyphs, each from the caches of cells (cell_cache.h), through the one
// layout loop. Instantiated here for every decoder and policy that the print
// functions draw with.
#include "box_wrap.h"
#include "draw.h"
#include "utf8_text.h"

template <typename Decoder, typename Policy>
int jfont_draw_styled(SDL_Surface* dst, std::int64_t x, std::int64_t y, Decoder text,
                      const Policy& policy)
{
    const int advance = jfont_advance();
    if (jfont_effect != JFONT_EFFECT_NONE) {
        const jfont_cell_source masks = jfont_effect_source();
        jfont_lay_out(text, policy, x, y, advance,
                      [dst, &masks](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                          jfont_blit_effect(dst, masks, g, pen_x, pen_y);
                      });
    }
    const jfont_cell_source glyphs = jfont_cell_source_of(jfont_cell_kind::glyph, jfont_scale);
    return jfont_lay_out(text, policy, x, y, advance,
                         [dst, &glyphs](const jfont_glyph& g, std::int64_t pen_x,
                                        std::int64_t pen_y) {
                             jfont_blit_styled(dst, glyphs, g, pen_x, pen_y);
                         });
}

template int jfont_draw_styled(SDL_Surface*, std::int64_t, std::int64_t, jfont_byte_decoder,
                               const jfont_count_wrap&);
template int jfont_draw_styled(SDL_Surface*, std::int64_t, std::int64_t, jfont_utf8_decoder,
                               const jfont_count_wrap&);
template int jfont_draw_styled(SDL_Surface*, std::int64_t, std::int64_t, jfont_utf8_decoder,
                               const jfont_box_wrap&);
