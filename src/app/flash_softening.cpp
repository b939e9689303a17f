/*
 * Reads a table of softening rules for sprites and rewrites a frame's draw commands by them.
 * Loading checks each line against the sprite registry and files its rule under the sprite's id,
 * so drawing needs no lookup by name. Applying then builds a new command list in the original
 * order, in which a hit flash becomes two commands.
 */
#include "app/flash_softening.h"

#include <optional>
#include <utility>

#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft {

FlashSoftening FlashSoftening::load(const std::string& file, const rt::SpriteRegistry& sprites) {
  FlashSoftening table;
  table.rules_.resize(sprites.size());
  // A rule starts with usable defaults, so these flags are what tells a repeated line from a first
  // one, even when the fade given is 1.
  std::vector<std::pair<bool, bool>> seen(sprites.size());  // hit, fade
  for (const rt::TextLine& line : rt::read_text_lines(file)) {
    const auto fail = [&](const std::string& reason) {
      throw rt::LoadError(file, line.number, reason);
    };
    const std::vector<std::string>& w = line.words;
    if (w.size() < 2) fail("expected a sprite name and a rule");
    const rt::SpriteId id = sprites.find(w[0]);
    if (id == rt::kNoSprite) fail("unknown sprite '" + w[0] + "'");
    Rule& rule = table.rules_[static_cast<size_t>(id)];
    auto& [hit_seen, fade_seen] = seen[static_cast<size_t>(id)];
    if (w[1] == "hit" && w.size() == 2) {
      if (hit_seen) fail("'" + w[0] + "' has a hit rule already");
      if (sprites.info(id).frames < 2) fail("'" + w[0] + "' has no frame 1 to be a hit flash");
      hit_seen = rule.hit = true;
    } else if (w[1] == "fade" && w.size() == 3) {
      if (fade_seen) fail("'" + w[0] + "' has a fade already");
      const std::optional<double> fade = rt::parse_real(w[2]);
      if (!fade || *fade < 0 || *fade > 1)
        fail("a fade is a number from 0 to 1, not '" + w[2] + "'");
      rule.fade = static_cast<float>(*fade);
      fade_seen = true;
    } else {
      fail("expected 'NAME hit' or 'NAME fade A'");
    }
  }
  return table;
}

void FlashSoftening::apply(rt::DrawList& list) {
  scratch_.clear();
  for (rt::DrawCmd cmd : list.cmds) {
    if (cmd.type != rt::DrawCmd::Type::Sprite) {
      scratch_.push_back(cmd);
      continue;
    }
    rt::SpriteCmd& s = cmd.sprite;
    const auto id = static_cast<size_t>(s.sprite);
    // An id outside the table gets the neutral rule and is drawn as it came.
    const Rule rule = id < rules_.size() ? rules_[id] : Rule{};
    s.alpha *= rule.fade;
    if (rule.hit && s.frame == 1) {
      rt::DrawCmd wash = cmd;
      // The copy already carries the fade: alpha 1 with a fade of 0.5 leaves frame 0 at 0.5 and
      // the wash at 0.1.
      wash.sprite.alpha *= kHitWash;
      s.frame = 0;
      scratch_.push_back(cmd);
      scratch_.push_back(wash);
      continue;
    }
    scratch_.push_back(cmd);
  }
  list.cmds.swap(scratch_);
}

}  // namespace updraft
