/*
 * Draws into memory instead of a window and turns the result into a PNG. Callers draw through a
 * Canvas's renderer, present, and only then read its surface. For a screenshot the session runs to
 * its end first, and its last state is then drawn on a new canvas. Failures travel up as
 * exceptions until run_screenshot turns them into exit code 1.
 */
#include "desktop/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <iostream>
#include <stdexcept>

#include "app/cli.h"
#include "app/headless.h"
#include "host/game_renderer.h"
#include "runtime/output_file.h"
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
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  // Without a surface the renderer stays null too, so this one check covers both failures.
  if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
}

uint32_t Canvas::rgb(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // The pitch counts bytes, so the row is found through a byte pointer before x steps in whole
  // 32-bit pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
  Uint8 r, g, b;
  SDL_GetRGB(px, surface_->format, &r, &g, &b);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

namespace {

// SDL_image writes through an SDL_RWops; this one gathers the bytes in a string.
SDL_RWops* string_writer(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) throw std::runtime_error(std::string("out of memory: ") + SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream only borrows the string, which must live until the stream is closed.
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  // Only telling the end is needed: the bytes are only ever added at the end.
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    const auto end =
        static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    // A zero offset from the current position or the end is how SDL_RWtell asks where the stream
    // stands; other seeks return -1.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("this stream only grows");
    return end;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; a smaller number would mean a failed
    // write.
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

}  // namespace

void Canvas::save_png(const std::string& file) const {
  // Made whole in memory first, so that writing the file is one checked write of known bytes.
  std::string bytes;
  SDL_RWops* rw = string_writer(bytes);
  // The 0 leaves the stream open, so the close below runs once whether or not the encoding worked,
  // and before the throw.
  const bool made = IMG_SavePNG_RW(surface_.get(), rw, 0) == 0;
  SDL_RWclose(rw);
  if (!made) throw std::runtime_error("cannot make the PNG " + file + ": " + IMG_GetError());
  rt::write_whole_file(file, bytes);
}

void write_frame_png(const Game& game, const std::string& file) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  const std::unique_ptr<Renderer> renderer = host::make_game_renderer(canvas.renderer(), game);
  const Letterbox box = fit_letterbox(kScreenWidth, kScreenHeight);
  renderer->draw(game.world().draw_list(), box);
  // The overlay goes on top of the frame already drawn, and is null when there is none.
  if (const rt::DrawList* over = game.overlay()) renderer->draw_over(*over, box);
  SDL_RenderPresent(canvas.renderer());
  canvas.save_png(file);
}

int run_screenshot(const CliOptions& o) {
  try {
    MediaLibraries media;
    const auto session = run_session(o);
    // Printed before the PNG is attempted, so a failed write still leaves the report.
    session->write_report(std::cout);
    write_frame_png(session->game(), o.screenshot);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace updraft::sdl
