#include "runtime/sprite.h"

#include <cmath>
#include <stdexcept>

#include "runtime/asset_name.h"
#include "runtime/load_error.h"
#include "runtime/real.h"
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
    auto fail = [&](const std::string& why) { throw LoadError(path, line.number, why); };
    if (w.size() != 14) fail("expected 14 fields, found " + std::to_string(w.size()));
    if (by_name_.count(w[0])) fail("duplicate sprite " + in_quotes(w[0]));
    // name frames w h origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y
    double n[14] = {};
    for (size_t i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
      auto v = parse_real(w[i]);
      if (!v) fail("field " + std::to_string(i + 1) + " is not a number");
      const bool origin_or_box = i >= 4 && i <= 9;  // the others are checked as whole numbers
      if (origin_or_box && std::fabs(*v) > kMaxAtlasSide) {
        fail("field " + std::to_string(i + 1) + " " + in_quotes(w[i]) + " is beyond +-" +
             std::to_string(kMaxAtlasSide));
      }
      n[i] = *v;
    }
    // Checked as doubles, so that no value reaches an int it cannot fit in.
    auto whole = [&](size_t i, const char* what, int lo) {
      auto v = whole_within(n[i], lo, kMaxAtlasSide);
      if (!v) {
        fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
             std::to_string(kMaxAtlasSide) + ", not " + in_quotes(w[i]));
      }
      return static_cast<int>(*v);
    };
    if (w[10] != "box" && w[10] != "disc")
      fail("shape must be box or disc, not " + in_quotes(w[10]));
    if (!is_confined_name(w[11])) {
      fail("atlas " + in_quotes(w[11]) + " must name a file inside the manifest's folder");
    }
    SpriteInfo s;
    s.name = w[0];
    s.frames = whole(1, "frames", 1);
    s.width = whole(2, "width", 1);
    s.height = whole(3, "height", 1);
    s.origin_x = n[4];
    s.origin_y = n[5];
    s.box_l = n[6];
    s.box_t = n[7];
    s.box_r = n[8];
    s.box_b = n[9];
    s.shape = w[10] == "disc" ? ShapeKind::Disc : ShapeKind::Box;
    s.atlas = w[11];
    s.atlas_x = whole(12, "atlas x", 0);
    s.atlas_y = whole(13, "atlas y", 0);
    // The frames lie side by side; the atlas's own size is known only once it is decoded.
    if (int64_t{s.atlas_x} + int64_t{s.frames} * s.width > kMaxAtlasSide ||
        s.atlas_y + s.height > kMaxAtlasSide) {
      fail("frames reach past " + std::to_string(kMaxAtlasSide) + " px, the largest atlas");
    }
    add(std::move(s));
  }
}

bool frames_inside_atlas(const SpriteInfo& s, int atlas_width, int atlas_height) {
  return s.atlas_x >= 0 && s.atlas_y >= 0 &&
         int64_t{s.atlas_x} + int64_t{s.frames} * s.width <= atlas_width &&
         int64_t{s.atlas_y} + s.height <= atlas_height;
}

SpriteId SpriteRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? kNoSprite : it->second;
}

SpriteId SpriteRegistry::require(const std::string& name) const {
  auto id = find(name);
  if (id == kNoSprite) throw std::out_of_range("unknown sprite " + in_quotes(name));
  return id;
}

}  // namespace updraft::rt
