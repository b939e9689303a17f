// Scenes: a registry by name of scene layouts. A layout gives the scene's size, its three
// background layers and the entities that stand in it when it opens, in the order they are made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace updraft::rt {

class KindRegistry;
class SpriteRegistry;

struct Placement {
  std::string kind;
  double x = 0, y = 0;
  double angle = 0;
  double xscale = 1, yscale = 1;
  std::int64_t line = 0;  // where it stands in its file, for error messages
};

struct BackgroundLayer {
  std::string image;  // sprite name; "" for an empty layer
  bool visible = false;
  double x = 0, y = 0;
  double hspeed = 0, vspeed = 0;
};

inline constexpr int kBackgroundLayers = 3;

struct SceneDef {
  std::string name;
  double width = kScreenWidth, height = kScreenHeight;
  std::array<BackgroundLayer, kBackgroundLayers> backgrounds;
  std::vector<Placement> placements;
};

// Bounds of a layout's numbers. A screen is 480 x 800 (screen.h) and the longest course some
// 10,000 px, so a coordinate, size, offset or angle beyond a million, or an entity scaled past 16
// times its sprite, is a damaged file; refusing it here keeps such values out of the engine's
// arithmetic.
inline constexpr double kMaxLayoutNumber = 1e6;
inline constexpr double kMaxLayoutScale = 16;
// The most entities a layout places. The fullest course holds some 160; every placement costs
// memory and time each frame, so a layout of millions (a damaged or generated-wrong file) would
// load for seconds and then crawl.
inline constexpr std::size_t kMaxPlacements = 4096;

// Parses a layout. Lines: "width W", "height H", "background N IMAGE [X Y]",
// "place KIND X Y [angle=A] [scale=S] [xscale=S] [yscale=S]". Every kind and every background
// image (a sprite) must be registered; numbers lie within +-kMaxLayoutNumber, scales within
// +-kMaxLayoutScale and not 0; at most kMaxPlacements entities. Throws LoadError (file, line,
// reason) on a malformed line, an unknown kind or image, a number out of bounds, one placement
// too many or a file with no entries at all (line 0).
SceneDef parse_scene(const std::string& name, const std::string& text, const std::string& file,
                     const KindRegistry& kinds, const SpriteRegistry& sprites);

class SceneRegistry {
 public:
  using Factory = std::function<SceneDef()>;
  // A rule the game sets for a family of layouts, run on each one as it is read; throws LoadError
  // (file, line, reason) for a layout that breaks it.
  using Check = std::function<void(const SceneDef&, const std::string& file)>;

  // A scene read from its file the first time it opens, so that start-up reads only what it needs.
  void add_file(const std::string& name, const std::string& file, Check check = nullptr);
  // Every *.scene file of a folder, by its file name without the extension.
  void add_folder(const std::string& folder, const Check& check = nullptr);
  void add_factory(const std::string& name, Factory factory);
  void add(SceneDef def);

  bool has(const std::string& name) const;
  // The scene's layout; parses and checks its file on first use (throws LoadError on a bad file).
  const SceneDef& get(const std::string& name, const KindRegistry& kinds,
                      const SpriteRegistry& sprites);
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string file;
    Factory factory;
    Check check;
    std::shared_ptr<SceneDef> def;
  };
  std::map<std::string, Entry> scenes_;
};

}  // namespace updraft::rt
