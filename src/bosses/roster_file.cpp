// Reading the boss roster from its four tab-separated files. Enum cells are the enum's own words
// (Main, Aimed, ...), "-" stands for none, lists are separated by commas, a delay is "3" or
// "1..1.5" seconds and an offset is "dx dy". Every name is checked against the part rows, so a
// roster that reads is one that boss.cpp can gather whole.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "bosses/roster.h"
#include "bosses/table_cells.h"
#include "runtime/entity.h"
#include "runtime/load_error.h"
#include "runtime/tsv_file.h"

namespace updraft {

namespace {

// The element count is part of the type. A word added without raising it does not compile, but a
// count raised without a word leaves an entry with an empty name that maps to the enum's zero
// value. The same holds for the tables below.
constexpr std::array<std::pair<std::string_view, Role>, 5> kRoles{{{"Main", Role::Main},
                                                                   {"Mounted", Role::Mounted},
                                                                   {"Twin", Role::Twin},
                                                                   {"Armoured", Role::Armoured},
                                                                   {"Shield", Role::Shield}}};
constexpr std::array<std::pair<std::string_view, Spin>, 5> kSpins{
    {{"None", Spin::None},
     {"Constant", Spin::Constant},
     {"FacesDirection", Spin::FacesDirection},
     {"Wounded", Spin::Wounded},
     {"Swing", Spin::Swing}}};
constexpr std::array<std::pair<std::string_view, Action>, 7> kActions{
    {{"Straight", Action::Straight},
     {"Aimed", Action::Aimed},
     {"Homing", Action::Homing},
     {"StraightBurstTick", Action::StraightBurstTick},
     {"AimedBurstTick", Action::AimedBurstTick},
     {"AimedBurstReset", Action::AimedBurstReset},
     {"Lightning", Action::Lightning}}};
constexpr std::array<std::pair<std::string_view, Gate>, 5> kGates{
    {{"None", Gate::None},
     {"NoneInPlay", Gate::NoneInPlay},
     {"AfterMounted", Gate::AfterMounted},
     {"NotWounded", Gate::NotWounded},
     {"BurstOpen", Gate::BurstOpen}}};
constexpr std::array<std::pair<std::string_view, AgainAlt>, 3> kAlts{
    {{"Never", AgainAlt::Never},
     {"Wounded", AgainAlt::Wounded},
     {"LinkExists", AgainAlt::LinkExists}}};
constexpr std::array<std::pair<std::string_view, ShotRule>, 6> kShots{
    {{"Default", ShotRule::Default},
     {"Protected", ShotRule::Protected},
     {"WoundedPhase", ShotRule::WoundedPhase},
     {"Armoured", ShotRule::Armoured},
     {"Shield", ShotRule::Shield},
     {"SharedLife", ShotRule::SharedLife}}};
constexpr std::array<std::pair<std::string_view, SkillRule>, 4> kSkills{
    {{"Default", SkillRule::Default},
     {"DefaultFlash", SkillRule::DefaultFlash},
     {"Protected", SkillRule::Protected},
     {"WoundedPhase", SkillRule::WoundedPhase}}};
constexpr std::array<std::pair<std::string_view, Reaim>, 5> kReaims{
    {{"None", Reaim::None},
     {"Angle", Reaim::Angle},
     {"AngleMinus180", Reaim::AngleMinus180},
     {"WoundedAngle", Reaim::WoundedAngle},
     {"WoundedAngleMinus180", Reaim::WoundedAngleMinus180}}};
constexpr std::array<std::pair<std::string_view, Death>, 3> kDeaths{
    {{"BossExplosion", Death::BossExplosion},
     {"Drop", Death::Drop},
     {"DropIfPartner", Death::DropIfPartner}}};
constexpr std::array<std::pair<std::string_view, DrawItem>, 4> kItems{
    {{"Sprite", DrawItem::Sprite},
     {"Body", DrawItem::Body},
     {"MainBar", DrawItem::MainBar},
     {"SecondBar", DrawItem::SecondBar}}};
constexpr std::array<std::pair<std::string_view, When>, 4> kWhens{
    {{"Always", When::Always},
     {"LinkExists", When::LinkExists},
     {"LinkGone", When::LinkGone},
     {"CraftExists", When::CraftExists}}};
constexpr std::array<std::pair<std::string_view, Source>, 2> kSources{
    {{"Self", Source::Self}, {"Link", Source::Link}}};
constexpr std::array<std::pair<std::string_view, Facing>, 6> kFacings{
    {{"Own", Facing::Own},
     {"Upright", Facing::Upright},
     {"Angulo", Facing::Angulo},
     {"ToCraft", Facing::ToCraft},
     {"ToCraftPlus180", Facing::ToCraftPlus180},
     {"AheadOfCraftPlus180", Facing::AheadOfCraftPlus180}}};

// The order here must match the order of the reads in read_parts(): the calls on Cells name no
// column and take the cells in turn. Moving a column means moving its read as well, and likewise
// for the three lists below.
const std::vector<std::string_view> kPartColumns{
    "kind",       "role", "link",      "vida",       "entry_speed",   "threshold", "path",
    "path_speed", "spin", "spin_step", "decoration", "wounded_phase", "sprite"};
const std::vector<std::string_view> kTimerColumns{"kinds",     "timer",          "first", "action",
                                                  "offsets",   "gate",           "again", "alt",
                                                  "again_alt", "flip_burst_gate"};
const std::vector<std::string_view> kDamageColumns{"kinds", "shot",  "skill",
                                                   "reaim", "death", "removes"};
// The kinds column has to stay first, because read_drawing() also takes its raw text from
// cells[0].
const std::vector<std::string_view> kDrawColumns{"kinds",  "item", "when", "source", "facing",
                                                 "sprite", "dx",   "dy",   "xmul",   "ymul"};

// Which line of a file gave each kind a row, to refuse a second one.
using Seen = std::map<std::string, std::int64_t>;

void claim(Seen& seen, const std::string& kind, const Cells& c, const char* what) {
  if (!seen.emplace(kind, c.line()).second) {
    // A failed emplace leaves the first entry in place, so this lookup gives the earlier line, not
    // the current one.
    c.fail(rt::in_quotes(kind) + " already has " + what + " row, on line " +
           std::to_string(seen[kind]));
  }
}

// An empty list passes. Callers that need at least one kind test for that first, while the removes
// list of a damage row may be empty.
void require_parts(const Seen& parts, const std::vector<std::string>& kinds, const Cells& c) {
  for (const std::string& k : kinds) {
    if (!parts.count(k)) c.fail(rt::in_quotes(k) + " has no row in parts.tsv");
  }
}

// Fills r.parts in file order and parts with the line of each kind; the other three readers check
// their names against that map.
void read_parts(const std::string& file, BossRoster& r, Seen& parts) {
  // Runs parallel to r.parts: lines[i] is the line of r.parts[i]. This holds because the roster
  // comes in with no parts and both vectors grow together.
  std::vector<std::int64_t> lines;
  for (const rt::TsvRow& row : rt::read_tsv(file, kPartColumns)) {
    Cells c(row, file, kPartColumns);
    PartRow p;
    p.kind = c.name();
    // The body sprite is named after the kind without it (body_sprite()).
    if (p.kind.rfind("obj_", 0) != 0) c.fail("kind must start with obj_");
    // Must come before the row is moved into r.parts below, which empties p.kind.
    claim(parts, p.kind, c, "a part");
    p.role = c.word(kRoles);
    p.link = c.name();
    p.vida = c.number();
    p.entry_speed = c.number();
    p.threshold = c.number();
    p.path = c.name();
    p.path_speed = c.number();
    p.spin = c.word(kSpins);
    p.spin_step = c.number();
    p.decoration = c.number();
    p.wounded_phase = c.yes_no();
    p.sprite = c.name();
    // A main part may go either way: 02_A style bosses stand alone, others name a partner. The
    // remaining roles depend on another part, so they must name one.
    if (p.role != Role::Main && p.link.empty()) c.fail("only a main part may have no link");
    r.parts.push_back(std::move(p));
    lines.push_back(row.line);
  }
  // A link may name a part further down, so links are checked once every part is known.
  for (std::size_t i = 0; i < r.parts.size(); ++i) {
    const std::string& link = r.parts[i].link;
    // The row's Cells object is gone by now, so the error is built by hand from the saved line
    // number.
    if (!link.empty() && !parts.count(link))
      throw rt::LoadError(file, lines[i], "link " + rt::in_quotes(link) + " has no part row");
  }
}

void read_timers(const std::string& file, BossRoster& r, const Seen& parts) {
  // Keyed by kind and timer together, so a kind may have several rows as long as their timers
  // differ. A kind listed twice in one row is refused too. Unlike damage and drawing, a part with
  // no timer row is accepted.
  std::set<std::pair<std::string, int>> taken;
  for (const rt::TsvRow& row : rt::read_tsv(file, kTimerColumns)) {
    Cells c(row, file, kTimerColumns);
    TimerRow t;
    t.kinds = c.names();
    if (t.kinds.empty()) c.fail("kinds must name at least one kind");
    require_parts(parts, t.kinds, c);
    const double timer = c.number();
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. Writing it as a negated "in range" also refuses NaN. A timer of 2.5 passes the
    // range but casts to 2, which differs, so it fails.
    if (!(timer >= 0 && timer < rt::kTimerCount) || timer != static_cast<int>(timer))
      c.fail("timer must be a whole number from 0 to " + std::to_string(rt::kTimerCount - 1));
    t.timer = static_cast<int>(timer);
    for (const std::string& k : t.kinds) {
      if (!taken.emplace(k, t.timer).second)
        c.fail(rt::in_quotes(k) + " already has timer " + std::to_string(t.timer));
    }
    t.first = c.delays();
    // With three kinds, one delay or three are accepted and two are refused. Separate delays go by
    // position, so their order must follow the order of kinds.
    if (t.first.size() != 1 && t.first.size() != t.kinds.size())
      c.fail("first must give one delay, or one for each kind");
    t.action = c.word(kActions);
    t.offsets = c.offsets();
    t.gate = c.word(kGates);
    t.again = c.delay();
    t.alt = c.word(kAlts);
    const std::optional<Delay> again_alt = c.delay_or_none();
    // Fails when exactly one of the two says "none". Never with a delay of 3 compares true with
    // false and fails; Wounded with "-" compares false with true and fails; Never with "-" passes.
    if ((t.alt == AgainAlt::Never) != !again_alt)
      c.fail("again_alt must be - exactly when alt is Never");
    // Reached without a value only when alt is Never, where a default Delay fills the field.
    t.again_alt = again_alt.value_or(Delay{});
    t.flip_burst_gate = c.yes_no();
    r.timers.push_back(std::move(t));
  }
}

// Needs the complete parts map, because it checks both ways: names used here must be parts, and
// each part must end up with a damage row.
void read_damage(const std::string& file, BossRoster& r, const Seen& parts,
                 const std::string& parts_file) {
  Seen seen;
  for (const rt::TsvRow& row : rt::read_tsv(file, kDamageColumns)) {
    Cells c(row, file, kDamageColumns);
    DamageRow d;
    d.kinds = c.names();
    if (d.kinds.empty()) c.fail("kinds must name at least one kind");
    require_parts(parts, d.kinds, c);
    // Claiming kind by kind means a kind in a shared row cannot turn up again in another row, so a
    // part has a single set of damage rules.
    for (const std::string& k : d.kinds) claim(seen, k, c, "a damage");
    d.shot = c.word(kShots);
    d.skill = c.word(kSkills);
    d.reaim = c.word(kReaims);
    d.death = c.word(kDeaths);
    d.removes = c.names();
    require_parts(parts, d.removes, c);
    r.damage.push_back(std::move(d));
  }
  // A missing row has no line of its own, so the error points at the part's line in the parts
  // file. The map is sorted by kind, so the first one reported is first by name, not by place in
  // the file.
  for (const auto& [kind, line] : parts) {
    if (!seen.count(kind))
      throw rt::LoadError(parts_file, line, rt::in_quotes(kind) + " has no row in damage.tsv");
  }
}

// One drawing step a line; the lines of one row follow each other under the same kinds.
void read_drawing(const std::string& file, BossRoster& r, const Seen& parts,
                  const std::string& parts_file) {
  Seen seen;
  // The kinds cell of the open row as raw text. It is compared as written, so "a,b" followed by
  // "b,a" starts a second row, which claim() then refuses.
  std::string row_kinds;
  for (const rt::TsvRow& row : rt::read_tsv(file, kDrawColumns)) {
    Cells c(row, file, kDrawColumns);
    const std::string& kinds_text = row.cells[0];
    std::vector<std::string> kinds = c.names();
    if (kinds.empty()) c.fail("kinds must name at least one kind");
    // The empty test makes sure the first line opens a row, so back() below has something to
    // return. Later lines with the same text skip claim(), which would otherwise refuse them as
    // duplicates. Lines of one row split by another row's lines are refused for that reason.
    if (r.drawing.empty() || kinds_text != row_kinds) {
      require_parts(parts, kinds, c);
      for (const std::string& k : kinds) claim(seen, k, c, "a drawing");
      r.drawing.push_back({std::move(kinds), {}});
      row_kinds = kinds_text;
    }
    DrawStep s;
    s.item = c.word(kItems);
    s.when = c.word(kWhens);
    s.source = c.word(kSources);
    s.facing = c.word(kFacings);
    s.sprite = c.name();
    // Both sides equal means a mismatch: a Sprite step without a name gives true and true, a Body
    // step with a name gives false and false.
    if ((s.item == DrawItem::Sprite) == s.sprite.empty())
      c.fail("a Sprite step names its sprite, and only a Sprite step does");
    s.dx = c.number();
    s.dy = c.number();
    s.xmul = c.number();
    s.ymul = c.number();
    s.line = row.line;
    // Steps are appended in file order, and that order is the drawing order, so swapping two lines
    // of a row changes what covers what.
    r.drawing.back().steps.push_back(std::move(s));
  }
  for (const auto& [kind, line] : parts) {
    if (!seen.count(kind))
      throw rt::LoadError(parts_file, line, rt::in_quotes(kind) + " has no row in drawing.tsv");
  }
}

}  // namespace

// Parts must be read first, since the other readers check against them. A failure in any reader
// throws, so the caller gets a whole roster or none.
BossRoster load_boss_roster(const std::string& folder) {
  BossRoster r;
  r.folder = folder;
  Seen parts;
  const std::string parts_file = folder + "/parts.tsv";
  read_parts(parts_file, r, parts);
  read_timers(folder + "/timers.tsv", r, parts);
  read_damage(folder + "/damage.tsv", r, parts, parts_file);
  read_drawing(folder + "/drawing.tsv", r, parts, parts_file);
  return r;
}

std::string body_sprite(const PartRow& part) {
  if (!part.sprite.empty()) return part.sprite;
  // Cuts the four characters of "obj_", so obj_boss_01_A gives spr_boss_01_A. read_parts() refuses
  // kinds without that prefix; substr would throw on a name shorter than four characters.
  return "spr_" + part.kind.substr(4);
}

}  // namespace updraft
