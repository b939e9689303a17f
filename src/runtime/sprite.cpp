#include "runtime/sprite.h"

#include <stdexcept>

#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

SpriteId SpriteRegistry::add(SpriteInfo info) {
  const auto id = static_cast<SpriteId>(sprites_.size());
  by_name_[info.name] = id;
  sprites_.push_back(std::move(info));
  return id;
}

void SpriteRegistry::load_manifest(const std::string& path) {
  const auto slash = path.find_last_of('/');
  dir_ = slash == std::string::npos ? "." : path.substr(0, slash);
  for (const auto& line : read_text_lines(path)) {
    const auto& w = line.words;
    if (w.size() != 14) {
      throw LoadError(path, line.number, "expected 14 fields, found " + std::to_string(w.size()));
    }
    if (by_name_.count(w[0])) throw LoadError(path, line.number, "duplicate sprite '" + w[0] + "'");
    // name frames w h origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y
    double n[14] = {};
    for (size_t i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
      auto v = parse_real(w[i]);
      if (!v) {
        throw LoadError(path, line.number, "field " + std::to_string(i + 1) + " is not a number");
      }
      n[i] = *v;
    }
    if (w[10] != "box" && w[10] != "disc") {
      throw LoadError(path, line.number, "shape must be box or disc, not '" + w[10] + "'");
    }
    SpriteInfo s;
    s.name = w[0];
    s.frames = static_cast<int>(n[1]);
    s.width = static_cast<int>(n[2]);
    s.height = static_cast<int>(n[3]);
    if (s.frames < 1 || s.width < 1 || s.height < 1) {
      throw LoadError(path, line.number, "frames, width and height must be positive");
    }
    s.origin_x = n[4];
    s.origin_y = n[5];
    s.box_l = n[6];
    s.box_t = n[7];
    s.box_r = n[8];
    s.box_b = n[9];
    s.shape = w[10] == "disc" ? ShapeKind::Disc : ShapeKind::Box;
    s.atlas = w[11];
    s.atlas_x = static_cast<int>(n[12]);
    s.atlas_y = static_cast<int>(n[13]);
    add(std::move(s));
  }
}

SpriteId SpriteRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? kNoSprite : it->second;
}

SpriteId SpriteRegistry::require(const std::string& name) const {
  auto id = find(name);
  if (id == kNoSprite) throw std::out_of_range("unknown sprite '" + name + "'");
  return id;
}

}  // namespace updraft::rt
