// The advert stand-ins' pictures, drawn over the game in output pixels: the banner strip where
// the game put it, and an interstitial over everything while one shows.
#pragma once

#include "runtime/sdl/advert_stand_in.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {

void draw_ad_placeholders(Renderer& renderer, const AdvertStandIn& ads, const Letterbox& box,
                          int out_w, int out_h);

}  // namespace updraft::sdl
