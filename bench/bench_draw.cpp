// Drawing one frame's DrawList in a real window: 500 and 2,000 sprites from the game's atlas
// plus 50 labels in several scripts, through the turned level camera, with SDL2's OpenGL
// renderer and with its software renderer. Run under a display, e.g. `xvfb-run -a`.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/offscreen.h"
#include "i18n/labels.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {
namespace {

const std::string kAssets = UPDRAFT_DEFAULT_ASSET_DIR;

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Window(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// A level frame: camera turned, backgrounds on, `sprites` sprites spread over the band and
// 50 labels of the 22 languages, as the screens draw them (a black shadow, then white).
rt::DrawList busy_frame(const rt::SpriteRegistry& reg, int sprites) {
  const LabelTable labels = load_labels(kAssets);
  rt::DrawList list;
  list.camera = {360, -160, 480, 800, 90};
  list.backgrounds[0] = {"bg_1", true, 0, 0, 0, 0};
  list.backgrounds[2] = {"bg_3", true, 0, 0, -1, 0};
  const char* names[] = {"spr_monedas",   "spr_roca",      "spr_jugador_disparo",
                         "spr_player_01", "spr_explosion", "spr_bomba_area"};
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < sprites; ++i) {
    rt::DrawCmd cmd{rt::DrawCmd::Type::Sprite, {}};
    const rt::SpriteId id = reg.require(names[i % 6]);
    const int frame = static_cast<int>(next() % reg.info(id).frames);
    const double x = 200 + next() % 800;
    const double y = next() % 480;
    const double angle = i % 2 ? 0.0 : next() % 360;  // half of them turned
    cmd.sprite = rt::SpriteCmd::make(id, frame, x, y, 1, 1, angle, rt::colour::white, 1);
    list.cmds.push_back(cmd);
  }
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
    list.texts.push_back(text);
    text.x -= 2;
    text.colour = rt::colour::white;
    list.texts.push_back(text);
  }
  for (uint32_t t = 0; t < list.texts.size(); ++t) {
    rt::DrawCmd cmd{rt::DrawCmd::Type::Text, {}};
    cmd.text = t;
    list.cmds.push_back(cmd);
  }
  return list;
}

void BM_DrawFrame(benchmark::State& state, const char* driver) {
  MediaLibraries media;
  Window w(driver);
  if (!w.renderer) {
    state.SkipWithError("no window: run under a display (xvfb-run -a)");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(w.renderer, &info);
  state.SetLabel(info.name);
  rt::SpriteRegistry sprites;
  sprites.load_manifest(kAssets + "/sprites/sprites.txt");
  Renderer renderer(w.renderer, sprites, kAssets + "/fonts");
  const rt::DrawList list = busy_frame(sprites, static_cast<int>(state.range(0)));
  const Letterbox box = fit_letterbox(kScreenWidth, kScreenHeight);
  renderer.draw(list, box);  // atlases and texts are loaded once, as after a game's first frame
  SDL_RenderPresent(w.renderer);
  for (auto _ : state) {
    renderer.draw(list, box);
    SDL_RenderPresent(w.renderer);
  }
}

BENCHMARK_CAPTURE(BM_DrawFrame, opengl, "opengl")
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFrame, software, "software")
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace updraft::sdl
