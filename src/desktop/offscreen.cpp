#include "desktop/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <iostream>
#include <stdexcept>

#include "app/cli.h"
#include "app/headless.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {

MediaLibraries::MediaLibraries() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
}

MediaLibraries::~MediaLibraries() {
  IMG_Quit();
  TTF_Quit();
}

Canvas::Canvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
}

Canvas::~Canvas() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

uint32_t Canvas::rgb(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
  Uint8 r, g, b;
  SDL_GetRGB(px, surface_->format, &r, &g, &b);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

bool Canvas::save_png(const std::string& file) const {
  return IMG_SavePNG(surface_, file.c_str()) == 0;
}

bool write_frame_png(const rt::DrawList& list, const rt::SpriteRegistry& sprites,
                     const std::string& asset_dir, const std::string& file) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  Renderer renderer(canvas.renderer(), sprites, asset_dir + "/fonts");
  renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
  SDL_RenderPresent(canvas.renderer());
  return canvas.save_png(file);
}

int run_screenshot(const CliOptions& o) {
  try {
    MediaLibraries media;
    const auto session = run_session(o);
    session->write_report(std::cout);
    if (!write_frame_png(session->world().draw_list(), session->game().sprites(),
                         session->game().asset_dir(), o.screenshot)) {
      std::cerr << "updraft: could not write " << o.screenshot << ": " << SDL_GetError() << '\n';
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace updraft::sdl
