// The boss rosters as data: one table of parts, one of timers, one of damage and death and one of
// drawing, read from assets/bosses/*.tsv (roster_file.cpp). The shared boss behaviour (boss.cpp)
// reads them; a boss is added by adding rows to the files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace updraft {

enum class Role { Main, Mounted, Twin, Armoured, Shield };

// How a part turns its rotation angle each frame.
enum class Spin {
  None,
  Constant,        // by `spin` degrees every frame
  FacesDirection,  // set to its direction of motion
  Wounded,         // by `spin` degrees every frame, in the wounded phase only
  Swing,           // the wounded swing between about -90 and +90 degrees, 3 per frame
};

struct PartRow {
  std::string kind;
  Role role;
  // A main part: its mounted part, shield or twin part ("" for none). A twin part, mounted part
  // or shield: its main part. An armoured segment: its main part.
  std::string link;
  double vida;
  double entry_speed;  // px per frame along x while flying in
  double threshold;    // the path starts once x passes it in the sense of the entry speed
  std::string path;    // "" for none
  double path_speed;
  Spin spin;
  double spin_step;
  double decoration;   // change of `angulo` per frame
  bool wounded_phase;  // leaves its path and turns below half its hit points
  std::string sprite;  // the body sprite when it is not spr_ + the kind's name ("" for that)
};

struct Delay {
  double from = 0, to = 0;  // seconds; a random real from..to at each arming
};

enum class Action {
  Straight,           // one straight projectile at each offset
  Aimed,              // one aimed projectile at each offset
  Homing,             // one homing projectile at each offset
  StraightBurstTick,  // the 26-tick straight burst counter
  AimedBurstTick,     // the aimed burst counter, fires while below 8
  AimedBurstReset,    // starts an aimed burst
  Lightning,          // a lightning warning near the top of the screen
};

enum class Gate {
  None,
  NoneInPlay,    // only while no homing projectile is in play
  AfterMounted,  // only once the part's mounted part no longer exists
  NotWounded,    // only while vida is at least half of vida_max
  BurstOpen,     // while wounded, only while cnt_rafaga_dis is 0
};

// When a timer re-arms with its second delay instead of its first.
enum class AgainAlt { Never, Wounded, LinkExists };

struct Offset {
  double dx = 0, dy = 0;
};

struct TimerRow {
  std::vector<std::string> kinds;  // each kind has this timer
  int timer;
  std::vector<Delay> first;  // one per kind, or one for all
  Action action;
  std::vector<Offset> offsets;  // {(0, 0)} when empty
  Gate gate;
  Delay again;
  AgainAlt alt = AgainAlt::Never;
  Delay again_alt{};
  bool flip_burst_gate = false;  // flips cnt_rafaga_dis after the action
};

enum class ShotRule { Default, Protected, WoundedPhase, Armoured, Shield, SharedLife };
enum class SkillRule { Default, DefaultFlash, Protected, WoundedPhase };
enum class Reaim { None, Angle, AngleMinus180, WoundedAngle, WoundedAngleMinus180 };
enum class Death { BossExplosion, Drop, DropIfPartner };

struct DamageRow {
  std::vector<std::string> kinds;
  ShotRule shot;
  SkillRule skill;
  Reaim reaim;
  Death death;
  std::vector<std::string> removes;  // kinds destroyed with it (itself excepted), no explosions
};

enum class DrawItem { Sprite, Body, MainBar, SecondBar };
enum class Source { Self, Link };  // whose position (sprites) or whose life (bars)
enum class Facing {
  Own,                  // the part's rotation angle
  Upright,              // angle 0
  Angulo,               // the decoration angle
  ToCraft,              // from the part's previous-frame position toward the craft
  ToCraftPlus180,       // the same, plus 180
  AheadOfCraftPlus180,  // toward (craft x + 100, craft y), plus 180
};
enum class When { Always, LinkExists, LinkGone, CraftExists };

struct DrawStep {
  DrawItem item;
  When when = When::Always;
  Source source = Source::Self;
  Facing facing = Facing::Own;
  std::string sprite;  // decorations only
  double dx = 0, dy = 0;
  double xmul = 1, ymul = 1;  // on the part's scale
  std::int64_t line = 0;      // in drawing.tsv, for an unknown sprite found once sprites are known
};

struct DrawRow {
  std::vector<std::string> kinds;
  std::vector<DrawStep> steps;
};

struct BossRoster {
  std::string folder;  // where the files were read
  std::vector<PartRow> parts;
  std::vector<TimerRow> timers;
  std::vector<DamageRow> damage;
  std::vector<DrawRow> drawing;
};

// The roster of a folder: parts.tsv, timers.tsv, damage.tsv and drawing.tsv, each read once. A
// kind, link or removed kind with no part row, a part with no damage or drawing row, a kind in
// two rows of a table, an unknown word, a number that does not parse or a wrong column count
// throws rt::LoadError naming the file, the line and the reason: the game does not start.
BossRoster load_boss_roster(const std::string& folder);

// The body sprite of a part: its own column, else spr_ and the kind's name without obj_.
std::string body_sprite(const PartRow& part);

}  // namespace updraft
