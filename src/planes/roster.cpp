// Reading the plane roster. Skills are the enum's own words, "-" stands for no box image and a
// volley is a comma-separated list of "dx dy" offsets.
#include "planes/roster.h"

#include <array>
#include <string_view>
#include <utility>

#include "runtime/load_error.h"
#include "runtime/real.h"
#include "runtime/tsv_cells.h"
#include "runtime/tsv_file.h"

namespace updraft::planes {
namespace {

// A new Skill needs a row here and a larger count, or the roster file cannot name it.
constexpr std::array<std::pair<std::string_view, Skill>, 11> kSkills{
    {{"None", Skill::None},
     {"HazardsToCoins", Skill::HazardsToCoins},
     {"Shield", Skill::Shield},
     {"Invisibility", Skill::Invisibility},
     {"Shrink", Skill::Shrink},
     {"LightningFlash", Skill::LightningFlash},
     {"Beam", Skill::Beam},
     {"RapidFire", Skill::RapidFire},
     {"Blast", Skill::Blast},
     {"Clones", Skill::Clones},
     {"StrongShield", Skill::StrongShield}}};

// The order matters: read_plane takes the cells one after another in this same order.
const std::vector<std::string_view> kColumns{"plane", "craft_sprite", "volley", "box_image",
                                             "skill"};

// Takes the next cell of the row. It relies on c.fail not returning, since n is dereferenced right
// after; the range text serves only the message.
int whole(rt::TsvCells& c, const char* column, int lo, int hi, const std::string& range) {
  const auto n = rt::whole_within(c.number(), lo, hi);
  if (!n) c.fail(std::string(column) + " must be a whole number " + range);
  return static_cast<int>(*n);
}

// Each call consumes a cell, so these reads cannot be reordered. An empty craft_sprite is refused,
// while an empty box_image is a valid value.
Plane read_plane(rt::TsvCells& c) {
  Plane p;
  p.line = c.line();
  p.number =
      whole(c, "plane", 1, kLastSpritePlane, "from 1 to " + std::to_string(kLastSpritePlane));
  p.craft_sprite = c.name();
  if (p.craft_sprite.empty()) c.fail("a plane needs its craft_sprite");
  p.volley = c.points<ShotOffset>();
  if (p.volley.empty()) c.fail("a volley needs at least one shot");
  if (p.volley.size() > kMaxVolley)
    c.fail("a volley holds at most " + std::to_string(kMaxVolley) + " shots, found " +
           std::to_string(p.volley.size()));
  p.box_image = c.name();
  p.skill = c.word(kSkills);
  return p;
}

}  // namespace

// Rows may come in any order: plane 7 goes to slot 6 whatever its line. A slot whose line is still
// 0 has not been filled, which serves to detect both duplicates and gaps.
Roster Roster::load(const std::string& file) {
  Roster r;
  r.file_ = file;
  r.planes_.resize(kLastSpritePlane);
  std::int64_t last_line = 1;
  for (const rt::TsvRow& row : rt::read_tsv(file, kColumns)) {
    rt::TsvCells c(row, file, kColumns);
    Plane p = read_plane(c);
    Plane& slot = r.planes_[static_cast<std::size_t>(p.number - 1)];
    if (slot.line != 0)
      c.fail("plane " + std::to_string(p.number) + " already has a row, on line " +
             std::to_string(slot.line));
    slot = std::move(p);
    last_line = row.line;
  }
  for (const Plane& p : r.planes_) {
    // The number comes from the slot's position, because an unfilled Plane still has number 0.
    if (p.line == 0)
      throw rt::LoadError(file, last_line,
                          "plane " + std::to_string(&p - r.planes_.data() + 1) + " has no row");
  }
  return r;
}

const Plane& Roster::plane(double avion) const {
  // An empty result selects index 0: 24 gives slot 23, while 0 and 25 both give plane 1.
  const auto n = rt::whole_within(avion, 1, kLastSpritePlane);
  return planes_[n ? static_cast<std::size_t>(*n - 1) : 0];
}

void Roster::check_sprites(const rt::SpriteRegistry& sprites) const {
  for (const Plane& p : planes_) {
    for (const std::string* name : {&p.craft_sprite, &p.box_image}) {
      // An empty name means no box image and is skipped. The first unknown name throws, at the
      // line kept since loading.
      if (!name->empty() && sprites.find(*name) == rt::kNoSprite)
        throw rt::LoadError(file_, p.line, "unknown sprite " + rt::in_quotes(*name));
    }
  }
}

Roster load_plane_roster(const std::string& asset_dir) {
  return Roster::load(asset_dir + "/planes/roster.tsv");
}

}  // namespace updraft::planes
