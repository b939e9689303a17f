// Drawing without a window: SDL's software renderer on a memory surface. Screenshots, the
// label sheet and the tests use it, through the same Renderer as the window.
#pragma once

#include <string>

#include "app/cli.h"
#include "app/game.h"
#include "runtime/sdl/sdl_handles.h"

namespace updraft::sdl {

// SDL_ttf and SDL_image set up for as long as it lives.
class MediaLibraries {
 public:
  MediaLibraries();
  ~MediaLibraries();
  MediaLibraries(const MediaLibraries&) = delete;
  MediaLibraries& operator=(const MediaLibraries&) = delete;
};

// A width x height RGBA surface with a software renderer drawing into it.
class Canvas {
 public:
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Surface* surface() const { return surface_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // The pixel at (x, y) as 0xRRGGBB.
  uint32_t rgb(int x, int y) const;
  // Writes the surface as a PNG (see rt::write_whole_file); throws std::runtime_error naming the
  // file and the reason when it cannot, and leaves no cut file behind.
  void save_png(const std::string& file) const;

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;  // draws into the surface, so goes first
};

// Renders the game's last frame at 480 x 800, and what it draws over it (a paused level's
// panels), into a PNG; throws as Canvas::save_png does.
void write_frame_png(const Game& game, const std::string& file);

// --screenshot: runs the frames headless as --headless does, prints the report and writes the
// last frame. Returns the exit code.
int run_screenshot(const CliOptions& options);

// --label-sheet: every label of every language in font_12, font_20 and font_30.
int run_label_sheet(const CliOptions& options);

}  // namespace updraft::sdl
