/*
 * Runs the boss parts from the tables of a roster: how they enter, follow a path, fire on timers,
 * take damage and die. boss_kinds() loads a roster once per asset folder, gather() joins each
 * part's rows into one BossKind, and register_boss_part_kinds() binds that to the world's events.
 * From then on the handlers share state only through the entity's fields: hits lower vida, and the
 * next step() acts on it. Parts find their partner by kind through linked(), so its presence
 * changes gates, protection and death.
 */
#include "bosses/boss.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "bosses/boss_draw.h"
#include "bosses/fields.h"
#include "common/hit_rules.h"
#include "runtime/load_error.h"
#include "runtime/real.h"
#include "state/context.h"

namespace updraft {
namespace {

using namespace boss;

const KindRef kRecto{"obj_boss_disparo_recto"};
const KindRef kToward{"obj_boss_disparo_toward"};
const KindRef kContinuo{"obj_boss_disparo_toward_continuo"};
const KindRef kBossExplosion{"obj_boss_explosion"};
const KindRef kWarning{"obj_advertencia_rayo"};

constexpr double kSkillDamage = 0.25;  // per frame of overlap with the skill object
constexpr double kSwingStep = 3;
constexpr double kSwingLimit = 90;
constexpr double kWarningAhead = 570;  // the lightning warning stands at the left edge + this
constexpr int kWarningFromY = 50, kWarningToY = 430;
constexpr int kStraightBurstCycle = 25, kStraightBurstSilent = 15;
constexpr int kAimedBurstLength = 8;
constexpr double kSegmentDepth = 1;

// A fixed delay draws no random number, so changing a row between fixed and ranged shifts every
// later draw. A result below one frame is raised to 1.
int32_t delay_frames(rt::World& w, const Delay& d) {
  const double seconds = d.from == d.to ? d.from : w.rng().real(d.from, d.to);
  return std::max<int32_t>(1, rt::frames(seconds));
}

// Strictly below half: with a vida_max of 100, 50 is not yet wounded and 49.75 is.
bool wounded(const rt::Entity& e) {
  return e[vida] < e[vida_max] / 2;
}

// step() puts the frame back to 0, so a flash lasts until the part's next step.
void flash(rt::Entity& e) {
  if (e.frame == 0) e.frame = 1;
}

// An empty list means one projectile at the part's own place, not none.
void fire(rt::World& w, const rt::Entity& e, const KindRef& kind,
          const std::vector<Offset>& offsets) {
  if (offsets.empty()) {
    w.create(kind.id(w), e.x, e.y);
    return;
  }
  for (const Offset& o : offsets) w.create(kind.id(w), e.x + o.dx, e.y + o.dy);
}

bool gate_open(rt::World& w, const BossKind& b, const rt::Entity& e, Gate gate) {
  switch (gate) {
    case Gate::None:
      return true;
    case Gate::NoneInPlay:
      return !w.exists(kContinuo.id(w));
    case Gate::AfterMounted:
      return !linked(w, b);
    case Gate::NotWounded:
      return !wounded(e);
    // An unhurt part fires at each tick; a wounded one only while cnt_rafaga_dis is 0, which rows
    // with flip_burst_gate toggle.
    case Gate::BurstOpen:
      return !wounded(e) || e[cnt_rafaga_dis] == 0;
  }
  return true;
}

void act(rt::World& w, rt::Entity& e, const TimerRow& row) {
  switch (row.action) {
    case Action::Straight:
      fire(w, e, kRecto, row.offsets);
      break;
    case Action::Aimed:
      fire(w, e, kToward, row.offsets);
      break;
    case Action::Homing:
      fire(w, e, kContinuo, row.offsets);
      break;
    case Action::StraightBurstTick:
      // 26 ticks: sixteen silent, then ten straight projectiles.
      e[disparo] += 1;
      if (e[disparo] > kStraightBurstCycle) e[disparo] = 0;
      if (e[disparo] > kStraightBurstSilent) fire(w, e, kRecto, {});
      break;
    case Action::AimedBurstTick:
      // The count rises before the test, so a reset to 0 is followed by seven shots, at counts 1
      // to 7; further ticks stay silent until the next reset.
      e[control_disparo] += 1;
      if (e[control_disparo] < kAimedBurstLength) fire(w, e, kToward, {});
      break;
    case Action::AimedBurstReset:
      e[control_disparo] = 0;
      break;
    case Action::Lightning:
      w.create(kWarning.id(w), w.camera().L + kWarningAhead,
               static_cast<double>(w.rng().irange(kWarningFromY, kWarningToY)));
      break;
  }
}

// Bound only for timers that have a row, so the row pointer is not null. The gate is read before
// the flip, and both the flip and the new delay happen even when the gate was shut; otherwise a
// closed gate would stop the timer for good.
void on_timer(rt::World& w, rt::Entity& e, const BossKind& b, int t) {
  const TimerRow& row = *b.timers[static_cast<size_t>(t)];
  if (gate_open(w, b, e, row.gate)) act(w, e, row);
  if (row.flip_burst_gate) e[cnt_rafaga_dis] = e[cnt_rafaga_dis] == 0 ? 1 : 0;
  // Chosen after the action, so the delay follows the state the action left behind.
  bool alt = false;
  if (row.alt == AgainAlt::Wounded) alt = wounded(e);
  if (row.alt == AgainAlt::LinkExists) alt = linked(w, b) != nullptr;
  e.timers[static_cast<size_t>(t)] = delay_frames(w, alt ? row.again_alt : row.again);
}

void create(rt::World& w, rt::Entity& e, const BossKind& b) {
  const PartRow& p = *b.part;
  e.frame_speed = 0;
  e[vida] = e[vida_max] = p.vida;
  e[control] = 0;
  e[control_disparo] = 100;  // the aimed burst waits for its first reset
  e[prev_x] = e.x;
  e[prev_y] = e.y;
  // A rider gets no speed of its own, because step() copies its place from the part it rides on.
  if (!b.is_rider) e.set_hspeed(p.entry_speed);
  for (int t = 0; t < rt::kTimerCount; ++t) {
    if (b.timers[static_cast<size_t>(t)]) {
      e.timers[static_cast<size_t>(t)] = delay_frames(w, b.first[static_cast<size_t>(t)]);
    }
  }
  // The main part brings its rider into play, at its own place.
  if (b.link_rides) w.create(b.link.id(w), e.x, e.y);
}

void die(rt::World& w, rt::Entity& e, const BossKind& b) {
  // With DropIfPartner, a part that dies while its partner lives only drops power-ups; the one
  // left last gets the boss explosion and the removals.
  Death death = b.damage->death;
  if (death == Death::DropIfPartner) {
    death = linked(w, b) ? Death::Drop : Death::BossExplosion;
  }
  if (death == Death::Drop) {
    spawn(w, kinds::explosion_powerups, e.x, e.y);
  } else {
    spawn(w, kBossExplosion, e.x, e.y);
    for (const KindRef& k : b.removes) {
      w.for_each(k.id(w), [&](rt::Entity& other) {
        // The removed kinds may include the dying part's own, which is destroyed once, at the end.
        if (other.handle != e.handle) w.destroy(other);
      });
    }
  }
  w.destroy(e);
}

// The sign of the entry speed tells which side counts as past: at a speed of -4 and a threshold of
// 400, x = 400 has not passed and 396 has.
bool passed_threshold(const rt::Entity& e, const PartRow& p) {
  return p.entry_speed > 0 ? e.x > p.threshold : e.x < p.threshold;
}

// The wounded phase: off the path for good, turning, and protected while the partner is above
// half. The part then stands where it left the path, within the player's reach; one worn below
// half while still flying in keeps coming until its threshold, where its path would have begun.
void wounded_step(rt::World& w, rt::Entity& e, const BossKind& b) {
  const PartRow& p = *b.part;
  // control stays at 1, so step() does not start the path again.
  if (e[control] == 1) w.path_end(e);
  if (p.spin == Spin::Wounded) {
    e.image_angle += p.spin_step;
  } else if (p.spin == Spin::Swing) {
    // cnt_disparo serves as the direction here: 0 turns up, 1 turns down. The limit must be
    // exceeded to turn back, so a swing from 0 goes on past 90 to 93, then down to -93.
    e.image_angle += e[cnt_disparo] == 0 ? kSwingStep : -kSwingStep;
    if (e.image_angle > kSwingLimit) e[cnt_disparo] = 1;
    if (e.image_angle < -kSwingLimit) e[cnt_disparo] = 0;
  }
  if (const rt::Entity* partner = linked(w, b)) {
    // At exactly half its life the partner no longer protects this part.
    e[control_vida] = (*partner)[vida] > (*partner)[vida_max] / 2 ? 1 : 0;
  }
}

void step(rt::World& w, rt::Entity& e, const BossKind& b) {
  const PartRow& p = *b.part;
  e.frame = 0;
  // Life is tested here, not at the hit, and 0 is still alive: with a vida of 10, ten shots leave
  // the part standing and the eleventh kills it. Nothing may touch the part after die(), hence the
  // return.
  if (e[vida] < 0) {
    die(w, e, b);
    return;
  }
  if (p.spin == Spin::Constant) e.image_angle += p.spin_step;
  e[angulo] += p.decoration;
  // A rider has no threshold, path or wounded phase of its own; when its main part is gone it
  // stays where it was.
  if (b.is_rider) {
    if (const rt::Entity* main = linked(w, b)) {
      e.x = main->x;
      e.y = main->y;
    }
    return;
  }
  e[prev_x] = e.x;
  e[prev_y] = e.y;
  // control leaves 0 here, so the path starts a single time.
  if (e[control] == 0 && passed_threshold(e, p)) {
    e[control] = 1;
    const rt::PathId path = w.paths().find(p.path);
    if (path < 0) throw std::runtime_error(std::string("no path file for ") + p.path);
    w.path_start(e, path, p.path_speed);
  }
  if (p.spin == Spin::FacesDirection) e.image_angle = e.direction();
  if (p.wounded_phase && wounded(e)) wounded_step(w, e, b);
}

// Cases that break end with the shot destroyed, even where no life was lost, as with Shield; only
// the protected return lets it fly on.
void hit_by_shot(rt::World& w, rt::Entity& e, rt::Entity& shot, const BossKind& b) {
  switch (b.damage->shot) {
    case ShotRule::Protected:
      if (linked(w, b)) return;  // the shot flies on, usually into the mounted part
      [[fallthrough]];
    case ShotRule::Default:
      e[vida] -= 1;
      flash(e);
      break;
    case ShotRule::WoundedPhase:
      // Hurts only after the entry, once control is 1, and while the partner does not protect.
      if (e[control_vida] == 0 && e[control] == 1) {
        e[vida] -= 1;
        flash(e);
      }
      break;
    case ShotRule::Armoured:
      e[vida] -= 1;
      break;
    case ShotRule::Shield:
      break;
    case ShotRule::SharedLife: {
      const rt::KindId kind = b.self.id(w);
      // One life for all parts of the kind, read from the first and written to each: if the first
      // has 30, all have 29 afterwards, whichever was hit.
      const double shared = (*w.first(kind))[vida] - 1;
      w.for_each(kind, [shared](rt::Entity& part) { part[vida] = shared; });
      flash(e);
      break;
    }
  }
  w.destroy(shot);
}

// Runs for each frame of overlap, so four frames cost as much as one shot. WoundedPhase does not
// look at control here, so the skill can wear a part that is still flying in.
void worn_by_skill(rt::World& w, rt::Entity& e, const BossKind& b) {
  const SkillRule rule = b.damage->skill;
  if (rule == SkillRule::Protected && linked(w, b)) return;
  if (rule == SkillRule::WoundedPhase && e[control_vida] != 0) return;
  e[vida] -= kSkillDamage;
  if (rule == SkillRule::DefaultFlash) flash(e);
  spawn(w, kinds::explosion, e.x, e.y);
}

// Turns an aimed projectile that overlaps the part to the part's own angle. The wounded variants
// fall through to the plain ones once the part is below half.
void reaim(const rt::Entity& e, rt::Entity& projectile, Reaim rule) {
  const bool hurt = wounded(e);
  switch (rule) {
    case Reaim::None:
      return;
    case Reaim::WoundedAngle:
      if (!hurt) return;
      [[fallthrough]];
    case Reaim::Angle:
      projectile.set_direction(e.image_angle);
      return;
    case Reaim::WoundedAngleMinus180:
      if (!hurt) return;
      [[fallthrough]];
    case Reaim::AngleMinus180:
      projectile.set_direction(e.image_angle - 180);
      return;
  }
}

// The wing clones burst on touching the two parts of the first boss; every other boss lets them by.
bool bursts_clones(const std::string& kind) {
  return kind == "obj_boss_01_A" || kind == "obj_boss_01_B";
}

// Only the clone is lost; the boss part takes no damage.
void clone_bursts(rt::World& w, rt::Entity&, rt::Entity& clone) {
  spawn(w, kinds::explosion, clone.x, clone.y);
  w.destroy(clone);
}

template <class Row>
const Row* row_of(const std::vector<Row>& rows, const std::string& kind) {
  for (const Row& r : rows) {
    for (const std::string& k : r.kinds) {
      if (kind == k) return &r;
    }
  }
  return nullptr;
}

const PartRow* part_of(const BossRoster& roster, const std::string& kind) {
  for (const PartRow& p : roster.parts) {
    if (kind == p.kind) return &p;
  }
  return nullptr;
}

// The roster reader has checked every name, so each part finds its rows and its link.
BossKind gather(const BossRoster& roster, const PartRow& p) {
  BossKind b;
  // Part, damage, drawing and timer rows are kept as pointers into the roster, which must outlive
  // the result and not change.
  b.part = &p;
  b.self = KindRef(p.kind.c_str());
  b.link = KindRef(p.link.c_str());
  b.damage = row_of(roster.damage, p.kind);
  b.draw = row_of(roster.drawing, p.kind);
  b.is_rider = p.role == Role::Mounted || p.role == Role::Shield;
  if (p.role == Role::Main && !p.link.empty()) {
    const PartRow* link = part_of(roster, p.link);
    b.link_rides = link->role == Role::Mounted || link->role == Role::Shield;
  }
  for (const std::string& k : b.damage->removes) b.removes.emplace_back(k.c_str());
  for (const TimerRow& row : roster.timers) {
    for (size_t i = 0; i < row.kinds.size(); ++i) {
      if (p.kind != row.kinds[i]) continue;
      const size_t t = static_cast<size_t>(row.timer);
      b.timers[t] = &row;
      // Delays pair with kinds by index, and a kind beyond the list takes the first delay: with
      // three kinds and two delays, the third gets delay 0 of the list, not the last one.
      b.first[t] = row.first.size() > i ? row.first[i] : row.first.front();
    }
  }
  return b;
}

}  // namespace

// Null when the link names no kind of this world or none of that kind is in play; of several, the
// first stands for all.
rt::Entity* linked(rt::World& w, const BossKind& b) {
  const rt::KindId k = b.link.find(w);
  return k == rt::kNoKind ? nullptr : w.first(k);
}

BossKinds::BossKinds(BossRoster roster) : roster_(std::move(roster)) {
  // Gathered from the member, since the parameter has been moved from and the rows' addresses must
  // last as long as the kinds.
  for (const PartRow& p : roster_.parts) kinds_.push_back(gather(roster_, p));
}

void BossKinds::check_sprites(const rt::SpriteRegistry& sprites) const {
  for (const DrawRow& row : roster_.drawing) {
    for (const DrawStep& s : row.steps) {
      if (!s.sprite.empty() && sprites.find(s.sprite) == rt::kNoSprite)
        throw rt::LoadError(roster_.folder + "/drawing.tsv", s.line,
                            "unknown sprite " + rt::in_quotes(s.sprite));
    }
  }
}

// The lock covers the load, so two threads do not read one folder twice. Entries are not erased,
// so the reference stays valid after the lock is gone. If the load throws, the entry stays empty
// and the next call tries again.
const BossKinds& boss_kinds(const std::string& asset_dir) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const BossKinds>> by_folder;
  const std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const BossKinds>& kinds = by_folder[asset_dir];
  if (!kinds) kinds = std::make_unique<const BossKinds>(load_boss_roster(asset_dir + "/bosses"));
  return *kinds;
}

void register_boss_part_kinds(rt::KindRegistry& kinds, const BossKinds& bosses) {
  for (const BossKind& bk : bosses.all()) {
    // The handlers capture this pointer, so the BossKinds must outlive every world that uses the
    // registry.
    const BossKind* b = &bk;
    rt::KindDef& k = kinds.add(b->part->kind);
    k.sprite = body_sprite(*b->part);
    k.fields.assign(std::begin(kFieldNames), std::end(kFieldNames));
    // Segments draw under their head, so the head's bar lies over theirs in the main bar's place.
    if (b->part->role == Role::Armoured) k.depth = kSegmentDepth;
    k.on_create([b](rt::World& w, rt::Entity& e) { create(w, e, *b); })
        .on_step([b](rt::World& w, rt::Entity& e) { step(w, e, *b); })
        .on_draw([b](rt::World& w, rt::Entity& e) { draw_boss_part(w, e, *b); })
        .on_overlap("obj_jugador",
                    [](rt::World& w, rt::Entity& e, rt::Entity& craft) {
                      script_COLISION_CONTRA_JUGADOR_BOSS(w, e, craft);
                    })
        .on_overlap("obj_jugador_disparo", [b](rt::World& w, rt::Entity& e,
                                               rt::Entity& shot) { hit_by_shot(w, e, shot, *b); })
        .on_overlap("obj_PowerUps",
                    [b](rt::World& w, rt::Entity& e, rt::Entity&) { worn_by_skill(w, e, *b); });
    if (b->damage->reaim != Reaim::None) {
      k.on_overlap("obj_boss_disparo_toward", [b](rt::World&, rt::Entity& e, rt::Entity& shot) {
        reaim(e, shot, b->damage->reaim);
      });
    }
    for (int t = 0; t < rt::kTimerCount; ++t) {
      if (!b->timers[static_cast<size_t>(t)]) continue;
      k.on_timer(t, [b, t](rt::World& w, rt::Entity& e) { on_timer(w, e, *b, t); });
    }
    if (bursts_clones(b->part->kind)) {
      k.on_overlap("obj_PowerUps_Clon_izq", clone_bursts)
          .on_overlap("obj_PowerUps_Clon_der", clone_bursts);
    }
  }
}

}  // namespace updraft
