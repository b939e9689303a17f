#include "app/headless.h"

#include <cstdio>
#include <map>

#include "app/game_start.h"
#include "app/save_folder.h"
#include "runtime/ini_file.h"
#include "runtime/json.h"
#include "state/save.h"

namespace updraft {

// Names must match exactly. An unknown name leaves the state as it was.
bool set_global(GameState& g, const std::string& name, double value) {
  for (const auto& ref : kNumericGlobals) {
    if (name == ref.name) {
      g.*ref.member = value;
      return true;
    }
  }
  return false;
}

HeadlessSession::HeadlessSession(HeadlessConfig config) : config_(std::move(config)) {
  device_.language = config_.locale;
  audio_ = std::make_unique<rt::HeadlessAudio>(&audio_log);
  ads_ = std::make_unique<rt::RecordingAds>(&ads_log);
  analytics_ = std::make_unique<rt::RecordingAnalytics>(&analytics_log);
  // Opened links share the analytics log, so the report lists them among the analytics calls, in
  // the order they happened.
  urls_ = std::make_unique<rt::RecordingUrlOpener>(&analytics_log);
  rt::Analytics* analytics = analytics_.get();
  if (config_.data_dir.empty()) {
    ini_ = save_in_memory(config_.start_save);
  } else {
    // The folder is claimed before the save file and the log in it are opened, so a folder in use
    // stops the session here.
    folder_ = own_save_folder(config_.data_dir);
    ini_ = std::make_unique<rt::IniFile>(config_.data_dir);
    // The analytics calls go to the data folder's log as the desktop writes them.
    analytics_file_ = std::make_unique<rt::JsonLineLog>(config_.data_dir + "/analytics.log");
    logged_analytics_ = std::make_unique<rt::LoggedAnalytics>(analytics_file_.get(), analytics);
    analytics = logged_analytics_.get();
  }
  // The platform holds bare pointers to objects the session owns. They are declared before game_,
  // so they outlive it when the session is destroyed.
  rt::Platform platform{audio_.get(), ini_.get(), &device_, urls_.get(), ads_.get(), analytics};
  game_ = std::make_unique<Game>(config_.game, platform);
  auto clock = [this] { return game_->ticks(); };
  // The clock reads game_, so it can be set only once the game exists, and it must be set before
  // the start for calls from the first scene to carry the right frame.
  analytics_log.clock = ads_log.clock = audio_log.clock = clock;
  start_game(*game_, config_.sets);
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::step(const rt::Input& input) {
  input_ = input;
  audio_->new_frame();
  game_->frame(input_);
  // The used input becomes the base for the next frame, which is how a finger held down stays down
  // between script events.
  input_.next_frame();
  if (config_.hash_every_frame) frame_hashes_.push_back(game_->world().state_hash());
}

void HeadlessSession::run(uint64_t frames, const InputScript* script) {
  // The limit is a total, not an addition: after run(60), run(100) runs 40 more frames. Counting
  // ticks instead of world frames lets the loop end even if the game stays paused.
  while (game_->ticks() < frames && !game_->ended()) {
    rt::Input in = input_;
    // The tick count goes up inside frame(), so the frame about to run is one past it, and script
    // frames count from 1.
    if (script) script->apply(game_->ticks() + 1, in);
    step(in);
  }
}

namespace {

// The hash is written as text because a double, which the report's numbers are, cannot hold every
// 64-bit value exactly. Leading zeros keep it at 16 digits: 255 gives 00000000000000ff.
std::string hex_hash(uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Consecutive identical calls (the banner placed every frame) are reported once with a count.
void write_calls(JsonWriter& j, const std::vector<rt::Call>& calls) {
  j.begin_array();
  for (size_t i = 0; i < calls.size();) {
    uint64_t n = 0;
    size_t next = i;
    while (next < calls.size() && calls[next].what == calls[i].what &&
           calls[next].args == calls[i].args) {
      // An entry may itself stand for several calls, so the counts are added: neighbours with
      // repeats of 3 and 2 become one object with a repeat of 5 and the first one's frame. The
      // first comparison is of an entry with itself, so the outer loop moves on each time.
      n += calls[next++].repeat;
    }
    j.begin_object().key("frame").value(static_cast<double>(calls[i].frame));
    j.key("call").value(calls[i].what);
    j.key("args").begin_array();
    for (const auto& a : calls[i].args) j.value(a);
    j.end_array();
    if (n > 1) j.key("repeat").value(static_cast<double>(n));
    j.end_object();
    i = next;
  }
  j.end_array();
}

}  // namespace

void HeadlessSession::write_report(std::ostream& out) const {
  write_game_report(out, *game_, analytics_log, ads_log,
                    config_.hash_every_frame ? &frame_hashes_ : nullptr);
}

void write_game_report(std::ostream& out, const Game& game, const rt::CallLog& analytics_log,
                       const rt::CallLog& ads_log, const std::vector<uint64_t>* frame_hashes) {
  const rt::World& w = game.world();
  const GameState& g = game.state();
  JsonWriter j(out);
  j.begin_object();
  // These are the world's frames, which fall behind the session's ticks once the game has been
  // paused.
  j.key("frames").value(static_cast<double>(w.frame()));
  j.key("scene").value(w.scene_name());
  j.key("ended").value(w.ended());
  j.key("paused").value(game.paused());
  j.key("globals").begin_object();
  for (const auto& ref : kNumericGlobals) j.key(ref.name).value(g.*ref.member);
  j.key("analiticas_version").value(g.analiticas_version);
  j.key("bannerId").value(g.bannerId);
  j.end_object();
  j.key("camera").begin_object();
  j.key("L").value(w.camera().L).key("T").value(w.camera().T).key("angle").value(w.camera().angle);
  j.end_object();
  const auto& kinds = w.kinds();
  j.key("entities").begin_object();
  // The map sorts the kinds by name, so the order of the report does not hang on the order of
  // registration.
  std::map<std::string, int> counts;
  for (size_t k = 0; k < kinds.size(); ++k) {
    const int n = w.live_count_of_exact_kind(static_cast<rt::KindId>(k));
    if (n > 0) counts[kinds.kind(static_cast<rt::KindId>(k)).def.name] = n;
  }
  for (const auto& [name, n] : counts) j.key(name).value(static_cast<double>(n));
  j.end_object();
  j.key("player");
  const rt::KindId craft = kinds.find("obj_jugador");
  // The player is null both when the kind is not registered and when none is alive; the report
  // then says null but keeps the key.
  const rt::Entity* p = craft == rt::kNoKind ? nullptr : const_cast<rt::World&>(w).first(craft);
  if (p) {
    j.begin_object();
    j.key("x").value(p->x).key("y").value(p->y).key("alpha").value(p->alpha);
    j.key("xscale").value(p->xscale).key("frame").value(p->frame);
    const auto& fields = kinds.kind(craft).def.fields;
    // Field names pair with the entity's values by position, so the two must keep the same order.
    for (size_t i = 0; i < fields.size(); ++i) j.key(fields[i]).value((*p)[static_cast<int>(i)]);
    j.end_object();
  } else {
    j.null();
  }
  j.key("scene_changes").begin_array();
  for (const auto& c : w.scene_log()) {
    j.begin_object().key("frame").value(static_cast<double>(c.frame));
    j.key("scene").value(c.scene).end_object();
  }
  j.end_array();
  j.key("analytics");
  write_calls(j, analytics_log.calls);
  j.key("adverts");
  write_calls(j, ads_log.calls);
  j.key("hash").value(hex_hash(w.state_hash()));
  // A null pointer leaves the key out, while an empty list still writes an empty array.
  if (frame_hashes) {
    j.key("frame_hashes").begin_array();
    for (uint64_t h : *frame_hashes) j.value(hex_hash(h));
    j.end_array();
  }
  j.end_object();
  out << '\n';
}

}  // namespace updraft
