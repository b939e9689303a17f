/*
 * Loads the projectile rows and level quirks of a folder, refusing a file with a missing, extra or
 * misplaced row, and answers lookups by level. Because loading enforces the order, a row is found
 * by arithmetic on the level instead of a search. Levels past the first series have no rows of
 * their own: they get a sped-up copy of a first-series row. Quirks are matched against the actual
 * level.
 */
#include "bosses/projectile_table.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "bosses/table_cells.h"
#include "runtime/real.h"
#include "state/levels.h"

namespace updraft {
namespace {

constexpr std::size_t kRowCount = kFirstSeries.last / kBossEvery;
// row() subtracts the first series' length only once, so a boss level beyond twice that length
// would index past the last row.
static_assert(kLastBossLevel <= 2 * kFirstSeries.last, "a boss level past the rows' reach");

const std::vector<std::string_view> kRowColumns{
    "level",      "recto_sprite", "recto_vlc",       "recto_vida",   "toward_sprite",
    "toward_vlc", "toward_vida",  "continuo_sprite", "continuo_vlc", "continuo_vida"};
const std::vector<std::string_view> kQuirkColumns{"level", "recto_smoke", "recto_ignores_shots",
                                                  "recto_no_drop", "continuo_aimed_once"};

// The second series speeds the first up: straight and aimed by 2, homing to 3 where it was 2.3
// and by 1 otherwise.
LevelProjectiles faster(LevelProjectiles row) {
  // `row` is a copy, so the stored row keeps its speeds; sprites and hit points pass through
  // unchanged.
  row.recto.vlc += 2;
  row.toward.vlc += 2;
  row.continuo.vlc = rt::eq(row.continuo.vlc, 2.3) ? 3 : row.continuo.vlc + 1;
  return row;
}

ProjectileSetting setting(Cells& c) {
  ProjectileSetting s;
  s.sprite = c.name();
  if (s.sprite.empty()) c.fail("a projectile needs its sprite");
  s.vlc = c.number();
  s.vida = c.number();
  return s;
}

}  // namespace

ProjectileTable ProjectileTable::load(const std::string& folder) {
  ProjectileTable t;
  const std::string rows_file = folder + "/projectiles.tsv";
  t.rows_file_ = rows_file;
  // Gives the missing-row error a line to name even when the file has no data rows.
  std::int64_t last_line = 1;
  for (const rt::TsvRow& row : rt::read_tsv(rows_file, kRowColumns)) {
    Cells c(row, rows_file, kRowColumns);
    const double level = c.number();
    // With two rows stored, the next must be level 15.
    const double expected = static_cast<double>((t.rows_.size() + 1) * kBossEvery);
    if (t.rows_.size() == kRowCount)
      c.fail("a row past level " + std::to_string(kFirstSeries.last));
    if (level != expected)
      c.fail("level out of order: expected " + std::to_string(static_cast<int>(expected)));
    LevelProjectiles p;
    // Cells are read in sequence, so these three calls must follow the column order of
    // kRowColumns.
    p.recto = setting(c);
    p.toward = setting(c);
    p.continuo = setting(c);
    t.rows_.push_back(std::move(p));
    // Pushed together with the row, so that lines_[i] is the line of rows_[i] when check_sprites
    // reports it.
    t.lines_.push_back(row.line);
    last_line = row.line;
  }
  if (t.rows_.size() < kRowCount) {
    throw rt::LoadError(
        rows_file, last_line,
        "missing the row of level " + std::to_string((t.rows_.size() + 1) * kBossEvery));
  }
  const std::string quirks_file = folder + "/level_quirks.tsv";
  for (const rt::TsvRow& row : rt::read_tsv(quirks_file, kQuirkColumns)) {
    Cells c(row, quirks_file, kQuirkColumns);
    const double level = c.number();
    for (const auto& [listed, q] : t.quirks_) {
      if (rt::eq(listed, level)) c.fail("level " + row.cells[0] + " is listed twice");
    }
    LevelQuirks q;
    q.recto_smoke = c.yes_no();
    q.recto_ignores_shots = c.yes_no();
    q.recto_no_drop = c.yes_no();
    q.continuo_aimed_once = c.yes_no();
    t.quirks_.emplace_back(level, q);
  }
  return t;
}

bool ProjectileTable::row(double nivel, LevelProjectiles* out) const {
  if (!is_boss_level(nivel)) return false;
  const long level = std::lround(nivel);
  const bool second_series = level > kFirstSeries.last;
  const long row_level = second_series ? level - kFirstSeries.last : level;
  // Level 10 gives index 1; level 105 is first reduced to 5 and gives index 0.
  const size_t index = static_cast<size_t>(row_level / kBossEvery - 1);
  *out = second_series ? faster(rows_[index]) : rows_[index];
  return true;
}

LevelQuirks ProjectileTable::quirks(double nivel) const {
  for (const auto& [level, q] : quirks_) {
    if (rt::eq(nivel, level)) return q;
  }
  // An unlisted level has every quirk off.
  return {};
}

void ProjectileTable::check_sprites(const rt::SpriteRegistry& sprites) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    for (const ProjectileSetting* s : {&rows_[i].recto, &rows_[i].toward, &rows_[i].continuo}) {
      if (sprites.find(s->sprite) == rt::kNoSprite)
        throw rt::LoadError(rows_file_, lines_[i], "unknown sprite " + rt::in_quotes(s->sprite));
    }
  }
}

const ProjectileTable& projectile_table(const std::string& asset_dir) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const ProjectileTable>> by_folder;
  // Held through loading, so simultaneous first calls read the files once. If loading throws, the
  // entry stays null and the next call tries again. Entries are never removed, so the returned
  // reference outlives the lock.
  const std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const ProjectileTable>& table = by_folder[asset_dir];
  if (!table)
    table = std::make_unique<const ProjectileTable>(ProjectileTable::load(asset_dir + "/bosses"));
  return *table;
}

}  // namespace updraft
