/*
 * Loads sprite descriptions from a manifest and answers where each frame lies in its atlas.
 * load_manifest checks a line completely, pieces included, before add stores it, and the first bad
 * line throws, leaving the sprites of earlier lines registered. A sprite either carries one piece
 * per frame or none, and frame_piece and frames_inside_atlas both branch on that. The atlas's real
 * size is not known while loading, so frames_inside_atlas takes it as an argument for a later
 * check.
 */
#include "runtime/sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "runtime/asset_name.h"
#include "runtime/load_error.h"
#include "runtime/real.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

// The id is the sprite's index, so sprites must keep their order. A name added twice leads to the
// newer sprite, while the older stays reachable by its id. Growing the vector may move its
// elements, so references from info() must not be held across a call.
SpriteId SpriteRegistry::add(SpriteInfo info) {
  const auto id = static_cast<SpriteId>(sprites_.size());
  // The name is read here before info is moved from below.
  by_name_[info.name] = id;
  sprites_.push_back(std::move(info));
  return id;
}

namespace {

constexpr size_t kFields = 14;  // before the pieces

// Empty parts are kept: "1,,2" gives three, the middle one empty, and an empty word gives one
// empty part. The count of parts is therefore always the commas plus one.
std::vector<std::string> split_at_commas(const std::string& word) {
  std::vector<std::string> parts(1);
  for (const char c : word) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The pieces the words from kFields on give, in atlas pixels; fails with the reason for the
// first that is malformed, reaches out of its frame or past the largest atlas.
template <typename Fail>
std::vector<FramePiece> read_pieces(const std::vector<std::string>& w, const SpriteInfo& s,
                                    Fail fail) {
  static const char* const kNames[] = {"x", "y", "w", "h", "dx", "dy"};
  std::vector<FramePiece> pieces;
  for (size_t i = kFields; i < w.size(); ++i) {
    const std::string piece = "the piece of frame " + std::to_string(i - kFields);
    const std::vector<std::string> parts = split_at_commas(w[i]);
    // fail must not return: the loop below reads six parts, and the code after it dereferences the
    // checked number.
    if (parts.size() != 6) fail(piece + " " + in_quotes(w[i]) + " is not x,y,w,h,dx,dy");
    int v[6] = {};
    for (size_t k = 0; k < 6; ++k) {
      const auto n = parse_real(parts[k]);
      const auto whole = n ? whole_within(*n, 0, kMaxAtlasSide) : std::nullopt;
      if (!whole) {
        fail(piece + ": " + kNames[k] + " must be a whole number from 0 to " +
             std::to_string(kMaxAtlasSide) + ", not " + in_quotes(parts[k]));
      }
      v[k] = static_cast<int>(*whole);
    }
    // x and y in the word count from the sprite's corner: with atlas_x 100, "3,2,10,8,1,0" starts
    // at x 103. Every term is at most kMaxAtlasSide, so these sums and those below fit an int.
    const FramePiece p{s.atlas_x + v[0], s.atlas_y + v[1], v[2], v[3], v[4], v[5]};
    // Touching the frame's edge is allowed: in a frame 32 wide, dx 22 with w 10 passes and dx 23
    // fails.
    if (p.dx + p.w > s.width || p.dy + p.h > s.height) {
      fail(piece + " " + in_quotes(w[i]) + " reaches out of the " + std::to_string(s.width) +
           " x " + std::to_string(s.height) + " frame");
    }
    if (p.x + p.w > kMaxAtlasSide || p.y + p.h > kMaxAtlasSide) {
      fail("frames reach past " + std::to_string(kMaxAtlasSide) + " px, the largest atlas");
    }
    pieces.push_back(p);
  }
  return pieces;
}

}  // namespace

void SpriteRegistry::load_manifest(const std::string& path) {
  const auto slash = path.find_last_of('/');
  dir_ = slash == std::string::npos ? "." : path.substr(0, slash);
  for (const auto& line : read_text_lines(path)) {
    const auto& w = line.words;
    // Throws, so the code after a failed check never runs.
    auto fail = [&](const std::string& why) { throw LoadError(path, line.number, why); };
    if (w.size() < kFields)
      fail("expected " + std::to_string(kFields) + " fields, found " + std::to_string(w.size()));
    // Names already registered count too, whether by an earlier manifest or by add.
    if (by_name_.count(w[0])) fail("duplicate sprite " + in_quotes(w[0]));
    // name frames w h origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y
    double n[14] = {};
    // The fields left out, 0, 10 and 11, are the name, shape and atlas, which are text. Messages
    // count fields from 1, hence the i + 1.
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
    // A sprite of 3 frames has either 14 words or 17; frame_piece relies on this when it indexes
    // the pieces by frame.
    if (w.size() > kFields && w.size() != kFields + static_cast<size_t>(s.frames)) {
      fail("expected " + std::to_string(kFields) + " fields, then one piece for each of the " +
           std::to_string(s.frames) + " frames, found " + std::to_string(w.size() - kFields) +
           " pieces");
    }
    // The atlas's own size is known only once it is decoded.
    s.pieces = read_pieces(w, s, fail);
    // Whole frames lie in one row, so only the width grows with their number: 200 frames of 100 px
    // from 0 reach 20000 and are refused. Cut frames had this check piece by piece in read_pieces.
    if (s.pieces.empty() && (int64_t{s.atlas_x} + int64_t{s.frames} * s.width > kMaxAtlasSide ||
                             s.atlas_y + s.height > kMaxAtlasSide)) {
      fail("frames reach past " + std::to_string(kMaxAtlasSide) + " px, the largest atlas");
    }
    add(std::move(s));
  }
}

// The frame number is not checked here. Without pieces, frame 2 of a sprite 32 wide at atlas_x 10
// starts at 10 + 2 * 32 = 74.
FramePiece frame_piece(const SpriteInfo& s, int frame) {
  if (!s.pieces.empty()) return s.pieces[static_cast<size_t>(frame)];
  return {s.atlas_x + frame * s.width, s.atlas_y, s.width, s.height, 0, 0};
}

// Sprites given straight to add have had no range checks, so negative positions are tested here
// and the sums are made in 64 bits, where large ints cannot overflow.
bool frames_inside_atlas(const SpriteInfo& s, int atlas_width, int atlas_height) {
  if (s.pieces.empty()) {
    return s.atlas_x >= 0 && s.atlas_y >= 0 &&
           int64_t{s.atlas_x} + int64_t{s.frames} * s.width <= atlas_width &&
           int64_t{s.atlas_y} + s.height <= atlas_height;
  }
  return std::all_of(s.pieces.begin(), s.pieces.end(), [&](const FramePiece& p) {
    return p.x >= 0 && p.y >= 0 && int64_t{p.x} + p.w <= atlas_width &&
           int64_t{p.y} + p.h <= atlas_height;
  });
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
