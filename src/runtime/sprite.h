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

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 1, height = 1;
  double origin_x = 0, origin_y = 0;
  // Overlap box in sprite pixels (left, top, right, bottom); a disc is the one inscribed in it.
  double box_l = 0, box_t = 0, box_r = 1, box_b = 1;
  ShapeKind shape = ShapeKind::Box;
  std::string atlas;             // atlas image file, inside the manifest's folder
  int atlas_x = 0, atlas_y = 0;  // first frame; the others follow to its right
};

// The side of the largest atlas a sprite may lie in, in pixels (the usual largest texture).
inline constexpr int kMaxAtlasSide = 16384;

// Whether every frame of the sprite lies inside an atlas of this size.
bool frames_inside_atlas(const SpriteInfo& s, int atlas_width, int atlas_height);

class SpriteRegistry {
 public:
  // Reads a manifest: one line per sprite,
  // "name frames w h origin_x origin_y box_l box_t box_r box_b box|disc atlas atlas_x atlas_y".
  // Numbers lie within +-kMaxAtlasSide; frames, sizes and atlas positions are whole, and the
  // frames fit in a kMaxAtlasSide square; the atlas is a file inside the manifest's folder.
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
