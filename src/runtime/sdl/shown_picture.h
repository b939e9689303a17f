// Whether the window still shows the game as it is. The display loop runs a little faster than
// the 60 logic frames a second (its pacing sleeps whole milliseconds), so some display frames
// run no logic frame: drawing them would rasterise the very picture already on show, at the full
// cost of a frame. Such a frame is left as it is, since the window's pixels stay put between
// presents. Anything else that may change the picture (an event, a window of another size, an
// atlas made ready) asks for the next frame to be drawn.
#pragma once

#include <cstdint>

namespace updraft::sdl {

class ShownPicture {
 public:
  // Whether a display frame must draw: the game has run logic frames since the picture on show
  // was drawn, the output is another size, or something asked for a new picture.
  bool needs_drawing(uint64_t logic_frames, int out_w, int out_h) const {
    return !drawn_ || redraw_ || logic_frames != logic_frames_ || out_w != out_w_ ||
           out_h != out_h_;
  }
  // The picture of the game after `logic_frames` frames, at this output size, is now on show.
  void drawn(uint64_t logic_frames, int out_w, int out_h) {
    drawn_ = true;
    redraw_ = false;
    logic_frames_ = logic_frames;
    out_w_ = out_w;
    out_h_ = out_h;
  }
  // The picture on show may no longer be the game's: the next display frame draws.
  void redraw() { redraw_ = true; }

 private:
  bool drawn_ = false, redraw_ = false;
  uint64_t logic_frames_ = 0;
  int out_w_ = 0, out_h_ = 0;
};

}  // namespace updraft::sdl
