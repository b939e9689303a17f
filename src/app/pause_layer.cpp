#include "app/pause_layer.h"

#include "level/pause_button.h"
#include "screens/pause_panel.h"
#include "state/common_keys.h"

namespace updraft {
namespace {

constexpr uint64_t kPanelSeed = 1;  // the panels draw no random number; any seed would do

bool pause_key_released(const rt::Input& in) {
  return in.key_released(rt::Key::Escape) || in.key_released(rt::Key::P) ||
         in.key_released(rt::Key::Back);
}

// The level's view of a frame whose touch the pause button took: no finger at all.
rt::Input without_finger(rt::Input in) {
  in.pressed = in.held = in.released = false;
  return in;
}

}  // namespace

PauseLayer::PauseLayer(rt::Registries registries, rt::Platform platform, GameContext& context)
    : registries_(registries),
      platform_(platform),
      context_(context),
      level_kind_(registries.kinds->find("obj_nivel")) {}

PauseLayer::~PauseLayer() = default;

bool PauseLayer::on_level(const rt::World& level) const {
  return level_kind_ != rt::kNoKind && level.exists(level_kind_) && !level.ended();
}

std::optional<rt::Input> PauseLayer::take(rt::World& level, const rt::Input& input) {
  if (panels_) {
    panels_->step(input);
    const PauseAsk ask = context_.pause_ask;
    if (ask == PauseAsk::None) return std::nullopt;
    close();
    if (ask == PauseAsk::Resume) return std::nullopt;
    // Back to the menu: the level's last frame opens it, as Backspace would.
    rt::Input leave;
    leave.keys_released = rt::Input::bit(rt::Key::Backspace);
    return leave;
  }
  if (!on_level(level)) {
    finger_on_button_ = false;
    return input;
  }
  if (pause_key_released(input)) {
    open(level);
    return std::nullopt;
  }
  if (input.pressed && pause_button::hit(input.screen_x, input.screen_y)) finger_on_button_ = true;
  if (!finger_on_button_) return input;
  if (!input.held) {
    finger_on_button_ = false;
    if (input.released && pause_button::hit(input.screen_x, input.screen_y)) {
      play_sound(level, "sound_caja");
      open(level);
      return std::nullopt;
    }
  }
  return without_finger(input);
}

void PauseLayer::open(const rt::World& level) {
  context_.paused = true;
  context_.pause_ask = PauseAsk::None;
  if (platform_.audio) platform_.audio->hold(true);
  panels_ = std::make_unique<rt::World>(registries_, platform_, kPanelSeed);
  panels_->set_user(&context_);
  panels_->set_drawing(level.drawing());
  panels_->start(kPauseScene);
  // A first frame with no input, so that the panel shows in the frame that paused.
  panels_->step(rt::Input{});
}

void PauseLayer::close() {
  panels_.reset();
  context_.paused = false;
  context_.pause_ask = PauseAsk::None;
  if (platform_.audio) platform_.audio->hold(false);
}

}  // namespace updraft
