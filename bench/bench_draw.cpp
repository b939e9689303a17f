// Drawing one frame's DrawList in a real window through the game's renderer, with SDL2's
// OpenGL renderer and with its software renderer: the turned level camera with its
// background layers, 0, 500 or 2,000 sprites and 50 labels in several scripts ("level"), and
// the 500 sprites alone ("sprites"), which bench_raw_sprites draws by hand for comparison;
// and the parts of a frame's floor: the three background layers alone ("backgrounds") and
// nothing at all, a black screen presented ("present").
// CPU time is the whole process's, so the rasteriser's own threads count.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_window.h"
#include "bench/sprite_field.h"
#include "desktop/offscreen.h"
#include "i18n/labels.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {
namespace {

const std::string kAssets = UPDRAFT_DEFAULT_ASSET_DIR;

rt::DrawList sprite_frame(const rt::SpriteRegistry& reg, int sprites) {
  rt::DrawList list;
  list.camera = bench::kCamera;
  for (const bench::FieldSprite& s : bench::sprite_field(reg, sprites)) {
    list.add_sprite(
        rt::SpriteCmd::make(s.sprite, s.frame, s.x, s.y, 1, 1, s.angle, rt::colour::white, 1));
  }
  return list;
}

// A level frame: the backgrounds of a course, the sprites, and 50 labels of the 22 languages
// as the screens draw them (a black shadow, then white), turned to read upright.
rt::DrawList level_frame(const rt::SpriteRegistry& reg, int sprites) {
  const LabelTable labels = load_labels(kAssets);
  rt::DrawList list = sprite_frame(reg, sprites);
  list.backgrounds[0] = {"bg_farm_0", true, 0, 0, 0, 0};
  list.backgrounds[1] = {"bg_farm_1", true, 0, 200, 0, 0};
  list.backgrounds[2] = {"bg_farm_2", true, 0, 0, -1, 0};
  for (int i = 0; i < 50; ++i) {
    const auto key = static_cast<LabelKey>(i % kLabelKeyCount);
    const int language = 1 + (i * 7) % kLabelLanguageCount;
    rt::TextCmd text{rt::FontId::font_20,
                     labels.text(key, language),
                     200.0 + i * 15,
                     240,
                     rt::HAlign::Centre,
                     rt::VAlign::Middle,
                     300,
                     -1,
                     -90,
                     1,
                     1,
                     rt::colour::black,
                     1};
    list.add_text(text);
    text.x -= 2;
    text.colour = rt::colour::white;
    list.add_text(text);
  }
  return list;
}

enum class Frame { Level, Sprites, Backgrounds, Present };

rt::DrawList frame_of(Frame kind, const rt::SpriteRegistry& reg, int sprites) {
  switch (kind) {
    case Frame::Level:
      return level_frame(reg, sprites);
    case Frame::Sprites:
      return sprite_frame(reg, sprites);
    case Frame::Backgrounds: {
      rt::DrawList list = level_frame(reg, 0);
      list.clear();
      return list;
    }
    case Frame::Present:
      return sprite_frame(reg, 0);
  }
  return {};
}

void run(benchmark::State& state, const char* driver, Frame kind) {
  MediaLibraries media;
  bench::BenchWindow w(driver);
  if (!w.ready(state)) return;
  rt::SpriteRegistry sprites;
  sprites.load_manifest(kAssets + "/sprites/sprites.txt");
  Renderer renderer(w.renderer, sprites, kAssets + "/fonts");
  const rt::DrawList list = frame_of(kind, sprites, static_cast<int>(state.range(0)));
  const Letterbox box = fit_letterbox(kScreenWidth, kScreenHeight);
  renderer.draw(list, box);  // atlases and texts are loaded once, as after a game's first frame
  SDL_RenderPresent(w.renderer);
  for (auto _ : state) {
    renderer.draw(list, box);
    SDL_RenderPresent(w.renderer);
  }
}

void BM_DrawLevel(benchmark::State& state, const char* driver) {
  run(state, driver, Frame::Level);
}
void BM_DrawSprites(benchmark::State& state, const char* driver) {
  run(state, driver, Frame::Sprites);
}
void BM_DrawBackgrounds(benchmark::State& state, const char* driver) {
  run(state, driver, Frame::Backgrounds);
}
void BM_Present(benchmark::State& state, const char* driver) {
  run(state, driver, Frame::Present);
}

BENCHMARK_CAPTURE(BM_DrawLevel, opengl, "opengl")
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLevel, software, "software")
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprites, opengl, "opengl")
    ->Arg(500)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprites, software, "software")
    ->Arg(500)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_DrawBackgrounds, opengl, "opengl")
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawBackgrounds, software, "software")
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Present, opengl, "opengl")
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Present, software, "software")
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace updraft::sdl
