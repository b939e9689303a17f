// Reduce flashing, measured on drawn frames: on the lightning level and a boss level, no
// window of the viewer's central field changes its luminance largely three times in a second
// or more with the setting on (tests/desktop/flash_meter.h). The meter itself is checked on
// frames made to flash at known rates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/headless.h"
#include "desktop/flash_meter.h"
#include "desktop/offscreen.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {
namespace {

using updraft::testing::FlashMeter;

// The whole screen black or white, toggled every `period` frames, for `frames` frames.
int measured_for_a_full_screen_toggle(int period, int frames, uint8_t bright) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  FlashMeter meter;
  for (int f = 0; f < frames; ++f) {
    const uint8_t v = (f / period) % 2 ? bright : 0;
    SDL_FillRect(canvas.surface(), nullptr, SDL_MapRGB(canvas.surface()->format, v, v, v));
    meter.add_frame(canvas.surface());
  }
  return meter.most_changes_in_a_second();
}

TEST(FlashMeter, CountsTheChangesOfAToggleInASecond) {
  EXPECT_EQ(measured_for_a_full_screen_toggle(30, 240, 255), 2);  // a flash a second
  EXPECT_EQ(measured_for_a_full_screen_toggle(10, 240, 255), 6);
  EXPECT_EQ(measured_for_a_full_screen_toggle(2, 240, 255), 30);
  // Grey 50 of 255 is a relative luminance of 0.03: past a large change over the whole window.
  EXPECT_EQ(measured_for_a_full_screen_toggle(10, 240, 50), 6);
  // Grey 20 is 0.007: too faint to count.
  EXPECT_EQ(measured_for_a_full_screen_toggle(10, 240, 20), 0);
}

struct Flight {
  const char* name;
  const char* scene;
  double nivel;
  const char* script;  // under the fixture folder, or a script's text when it starts with a digit
  uint64_t frames;
  bool flashes_as_drawn;  // whether the flight as drawn passes the guideline's rate
};

void PrintTo(const Flight& f, std::ostream* out) {
  *out << f.name;
}

int measure(const Flight& flight, bool reduce) {
  MediaLibraries media;
  HeadlessConfig config;
  config.game.first_scene = flight.scene;
  config.sets = {{"nivel", flight.nivel}, {"avion", 1}, {"monedas", 0}};
  HeadlessSession s(config);
  s.state().reduce_flashing = reduce ? 1 : 0;
  const std::string script = flight.script;
  const InputScript input =
      script[0] >= '0' && script[0] <= '9'
          ? InputScript::parse(script)
          : InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/" + script);
  Canvas canvas(kScreenWidth, kScreenHeight);
  Renderer renderer(canvas.renderer(), s.game().sprites(), s.game().asset_dir() + "/fonts");
  const Letterbox box = fit_letterbox(kScreenWidth, kScreenHeight);
  FlashMeter meter;
  for (uint64_t f = 1; f <= flight.frames && !s.game().ended(); ++f) {
    s.run(f, &input);
    if (!s.world().draw_list_current()) {
      meter.repeat_last_frame();
      continue;
    }
    renderer.draw(s.world().draw_list(), box);
    SDL_RenderPresent(canvas.renderer());
    meter.add_frame(canvas.surface());
  }
  return meter.most_changes_in_a_second();
}

class ReduceFlashing : public ::testing::TestWithParam<Flight> {};

TEST_P(ReduceFlashing, KeepsLargeChangesUnderThreeASecond) {
  const int as_drawn = measure(GetParam(), false);
  const int softer = measure(GetParam(), true);
  std::printf("%s: at most %d large changes a second as drawn, %d with reduce flashing\n",
              GetParam().name, as_drawn, softer);
  if (GetParam().flashes_as_drawn) {
    EXPECT_GE(as_drawn, 3);
  }
  EXPECT_LE(softer, as_drawn);
  EXPECT_LT(softer, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ReduceFlashing,
    ::testing::Values(
        // The first level with lightning, flown by its planned script.
        // Its bolts are narrow: they stay under the rate as drawn.
        Flight{"lightning", "room_nivel_011", 11, "levels/flights/nivel_011_seed_1.input", 1200,
               false},
        // The first boss, fought by plane 1 as the planner fights it: hit flashes and explosions,
        // with the boss in its loop on the screen.
        Flight{"boss", "room_nivel_005", 5, "levels/flights/nivel_005_plane_1.input", 1200, true}),
    [](const ::testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft::sdl
