// Which frame of a background image each of its tiles shows. An image of several frames is a
// set of tiles whose edges along x match, so that any of them may follow any other: each tile of
// the layer shows one, so that the ground does not come round again at one short period. The
// choice is a fixed hash of the tile's place, the same on every host and in every replay, and
// only the drawing reads it.
#pragma once

#include <cstdint>

namespace updraft::rt {

// The most frames a background image's tiles are chosen from; later frames are not shown.
inline constexpr int kMaxBackgroundFrames = 8;

// The frame of tile `tile` (counted along x from the layer's position, either way) of an image of
// `frames` frames: each run of that many tiles shows every frame once, in an order drawn from
// a hash of the run's number, and no frame shows twice in a row.
int background_frame(int64_t tile, int frames);

}  // namespace updraft::rt
