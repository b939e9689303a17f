// Sprites as the engine sees them: frame count, size, origin and the overlap shape. The pixels
// live in texture atlases that only the desktop backend loads.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace updraft::rt {

using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;

enum class ShapeKind { Box, Disc };

// Where one frame's pixels lie in its atlas: the rectangle (x, y, w, h), drawn with its corner
// at (dx, dy) inside the frame. A frame cut down to its visible pixels gives a piece smaller
// than the frame, or an empty one (no width or no height) when nothing of it shows.
struct FramePiece {
  int x = 0, y = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
};

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 1, height = 1;
  double origin_x = 0, origin_y = 0;
  // Overlap box in sprite pixels (left, top, right, bottom); a disc is the one inscribed in it.
  double box_l = 0, box_t = 0, box_r = 1, box_b = 1;
  ShapeKind shape = ShapeKind::Box;
  std::string atlas;             // atlas image file, inside the manifest's folder
  int atlas_x = 0, atlas_y = 0;  // where the frames begin
  // One per frame, in atlas pixels, when the frames were cut to their visible pixels; empty
  // when the whole frames lie side by side to the right of (atlas_x, atlas_y).
  std::vector<FramePiece> pieces = {};
};

// Where frame `frame` (from 0 to frames - 1) of the sprite lies in its atlas.
FramePiece frame_piece(const SpriteInfo& s, int frame);

// The side of the largest atlas a sprite may lie in, in pixels (the usual largest texture).
inline constexpr int kMaxAtlasSide = 16384;

// Whether every frame's piece of the sprite lies inside an atlas of this size.
bool frames_inside_atlas(const SpriteInfo& s, int atlas_width, int atlas_height);

class SpriteRegistry {
 public:
  // Reads a manifest: one line per sprite,
  // "name frames w h origin_x origin_y box_l box_t box_r box_b box|disc atlas atlas_x atlas_y",
  // then, for a sprite whose frames were cut to their visible pixels, one "x,y,w,h,dx,dy" per
  // frame: its piece at (atlas_x + x, atlas_y + y) in the atlas, drawn at (dx, dy) in the frame.
  // Numbers lie within +-kMaxAtlasSide; frames, sizes and atlas positions are whole, the frames
  // fit in a kMaxAtlasSide square and each piece inside its frame; the atlas is a file inside
  // the manifest's folder.
  // Throws LoadError with file, line and reason on a malformed or duplicated entry.
  void load_manifest(const std::string& path);
  SpriteId add(SpriteInfo info);

  SpriteId find(const std::string& name) const;     // kNoSprite when unknown
  SpriteId require(const std::string& name) const;  // throws std::out_of_range when unknown
  const SpriteInfo& info(SpriteId id) const { return sprites_[static_cast<size_t>(id)]; }
  size_t size() const { return sprites_.size(); }
  const std::string& manifest_dir() const { return dir_; }

 private:
  std::vector<SpriteInfo> sprites_;
  std::unordered_map<std::string, SpriteId> by_name_;
  std::string dir_;
};

}  // namespace updraft::rt
