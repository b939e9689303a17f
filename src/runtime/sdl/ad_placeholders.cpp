#include "runtime/sdl/ad_placeholders.h"

#include <SDL.h>

namespace updraft::sdl {

void draw_ad_placeholders(Renderer& renderer, const AdvertStandIn& ads, const Letterbox& box,
                          int out_w, int out_h) {
  if (ads.banner_shown()) {
    // Display pixels are the window's output pixels, as the game worked the position out.
    const SDL_FRect strip{static_cast<float>(ads.banner_x()), static_cast<float>(ads.banner_y()),
                          static_cast<float>(kBannerWidth), static_cast<float>(kBannerHeight)};
    renderer.fill_overlay(strip, 0x282828, 230 / 255.0);
    renderer.outline_overlay(strip, 0xffd200, 1);
    // Text is placed by its centre: a strip at (80, 700) gets its label at (240, 725).
    renderer.draw_overlay_text(rt::FontId::font_20, "Ad", strip.x + strip.w / 2,
                               strip.y + strip.h / 2, rt::HAlign::Centre, rt::VAlign::Middle,
                               0xffd200, 1);
  }
  if (ads.interstitial_showing()) {
    renderer.fill_overlay({0, 0, static_cast<float>(out_w), static_cast<float>(out_h)}, 0x14141e,
                          240 / 255.0);
    // Offsets and text size follow the letterbox: at scale 1.5 "Ad" is centred 45 px above the
    // middle and the hint 30 px below it.
    const double s = box.scale;
    const double cx = out_w / 2.0, cy = out_h / 2.0;
    renderer.draw_overlay_text(rt::FontId::font_30, "Ad", cx, cy - 30 * s, rt::HAlign::Centre,
                               rt::VAlign::Middle, 0xffd200, s);
    renderer.draw_overlay_text(rt::FontId::font_12, "Tap to close", cx, cy + 20 * s,
                               rt::HAlign::Centre, rt::VAlign::Middle, rt::colour::white, s);
  }
}

}  // namespace updraft::sdl
