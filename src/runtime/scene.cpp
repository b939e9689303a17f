/*
 * Turns layout text into scene definitions and keeps them by name. parse_scene splits the text
 * into lines, sends each by its first word to the size, background or place branch, and throws at
 * the first bad entry, so a caller gets a whole layout or none. The registry stores just a file, a
 * factory or a ready definition when a name is added; get does the parsing or building on first
 * use and keeps the result for later calls. Kinds and sprites must therefore be registered before
 * a file scene is first fetched.
 */
#include "runtime/scene.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "runtime/kind.h"
#include "runtime/load_error.h"
#include "runtime/sprite.h"
#include "runtime/text_lines.h"

namespace updraft::rt {
namespace {

double number(const std::string& word, const std::string& file, std::int64_t line,
              const std::string& what) {
  auto v = parse_real(word);
  if (!v) throw LoadError(file, line, what + " " + in_quotes(word) + " is not a number");
  if (std::fabs(*v) > kMaxLayoutNumber) {
    throw LoadError(file, line, what + " " + in_quotes(word) + " is beyond +-1e6");
  }
  return *v;
}

// Negative scales pass, as -1 does, while 0 and 20 throw.
double scale(const std::string& word, const std::string& file, std::int64_t line,
             const std::string& what) {
  const auto v = parse_real(word);
  if (!v) throw LoadError(file, line, what + " " + in_quotes(word) + " is not a number");
  if (*v == 0 || std::fabs(*v) > kMaxLayoutScale) {
    throw LoadError(file, line, what + " " + in_quotes(word) + " must be within +-16 and not 0");
  }
  return *v;
}

}  // namespace

SceneDef parse_scene(const std::string& name, const std::string& text, const std::string& file,
                     const KindRegistry& kinds, const SpriteRegistry& sprites) {
  // Width and height start at the 480 x 800 screen, which a layout without those lines keeps.
  SceneDef def;
  def.name = name;
  const auto lines = split_text_lines(text);
  for (const auto& line : lines) {
    // w[0] is read without a size check, so split_text_lines must return no line without words.
    const auto& w = line.words;
    const std::int64_t n = line.number;
    if (w[0] == "width" || w[0] == "height") {
      if (w.size() != 2) throw LoadError(file, n, "expected '" + w[0] + " VALUE'");
      const double v = number(w[1], file, n, w[0]);
      if (v <= 0) throw LoadError(file, n, w[0] + " must be positive");
      (w[0] == "width" ? def.width : def.height) = v;
    } else if (w[0] == "background") {
      if (w.size() != 3 && w.size() != 5) {
        throw LoadError(file, n, "expected 'background LAYER IMAGE [X Y]'");
      }
      const double layer = number(w[1], file, n, "layer");
      // The range test comes first so that the cast sees just 0 up to below 3; 1.5 casts to 1,
      // differs and is refused.
      if (layer < 0 || layer >= kBackgroundLayers || layer != static_cast<int>(layer)) {
        throw LoadError(file, n, "background layer must be 0, 1 or 2");
      }
      // An image that names no sprite would draw as black, or reach for a file outside the game.
      if (sprites.find(w[2]) == kNoSprite) {
        throw LoadError(file, n, "unknown background image " + in_quotes(w[2]));
      }
      // A second line for the same layer replaces the image but keeps the earlier offset unless it
      // gives X and Y.
      auto& bg = def.backgrounds[static_cast<size_t>(layer)];
      bg.image = w[2];
      bg.visible = true;
      if (w.size() == 5) {
        bg.x = number(w[3], file, n, "x");
        bg.y = number(w[4], file, n, "y");
      }
    } else if (w[0] == "place") {
      if (w.size() < 4) throw LoadError(file, n, "expected 'place KIND X Y [options]'");
      if (kinds.find(w[1]) == kNoKind) throw LoadError(file, n, "unknown kind " + in_quotes(w[1]));
      if (def.placements.size() == kMaxPlacements) {
        throw LoadError(file, n,
                        "more than " + std::to_string(kMaxPlacements) + " entities in one layout");
      }
      Placement p;
      p.kind = w[1];
      p.x = number(w[2], file, n, "x");
      p.y = number(w[3], file, n, "y");
      p.line = n;
      for (size_t i = 4; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string::npos)
          throw LoadError(file, n, "option " + in_quotes(w[i]) + " needs '='");
        const std::string key = w[i].substr(0, eq);
        const std::string value = w[i].substr(eq + 1);
        if (key == "angle") {
          p.angle = number(value, file, n, key);
        } else if (key == "scale") {
          // Options apply from left to right: "scale=2 yscale=3" gives 2 and 3, but "yscale=3
          // scale=2" gives 2 and 2.
          p.xscale = p.yscale = scale(value, file, n, key);
        } else if (key == "xscale") {
          p.xscale = scale(value, file, n, key);
        } else if (key == "yscale") {
          p.yscale = scale(value, file, n, key);
        } else {
          throw LoadError(file, n, "unknown option " + in_quotes(key));
        }
      }
      def.placements.push_back(std::move(p));
    } else {
      throw LoadError(file, n, "unknown entry " + in_quotes(w[0]));
    }
  }
  if (lines.empty()) throw LoadError(file, 0, "empty layout: no size, background or entity");
  return def;
}

// Registering a name again replaces its entry and frees a layout already cached, so a reference
// from an earlier get must not be kept across it.
void SceneRegistry::add_file(const std::string& name, const std::string& file, Check check) {
  scenes_[name] = Entry{file, nullptr, std::move(check), nullptr};
}

void SceneRegistry::add_folder(const std::string& folder, const Check& check) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A missing folder adds no scenes and raises no error.
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".scene") {
      add_file(entry.path().stem().string(), entry.path().string(), check);
    }
  }
}

void SceneRegistry::add_factory(const std::string& name, Factory factory) {
  scenes_[name] = Entry{"", std::move(factory), nullptr, nullptr};
}

void SceneRegistry::add(SceneDef def) {
  // Copied before the move: the assignment's right side is evaluated first, which leaves def.name
  // unusable as the key.
  auto name = def.name;
  scenes_[name] = Entry{"", nullptr, nullptr, std::make_shared<SceneDef>(std::move(def))};
}

bool SceneRegistry::has(const std::string& name) const {
  return scenes_.count(name) != 0;
}

const SceneDef& SceneRegistry::get(const std::string& name, const KindRegistry& kinds,
                                   const SpriteRegistry& sprites) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) throw std::out_of_range("unknown scene " + in_quotes(name));
  Entry& e = it->second;
  // The cached layout is set only once parsing and the check have passed, so a bad file is read
  // again, and throws again, on the next call.
  if (!e.def) {
    if (e.factory) {
      e.def = std::make_shared<SceneDef>(e.factory());
    } else {
      auto def = parse_scene(name, read_text_file(e.file), e.file, kinds, sprites);
      if (e.check) e.check(def, e.file);
      e.def = std::make_shared<SceneDef>(std::move(def));
    }
    // The registered name wins over one the factory set.
    e.def->name = name;
  }
  return *e.def;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : scenes_) out.push_back(name);
  return out;
}

}  // namespace updraft::rt
