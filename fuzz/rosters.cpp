// The rosters read from tab-separated files: the first byte picks which of the four boss files,
// or the plane roster, the rest of the input replaces, the boss files left out being the
// committed ones. Any input either fails with a LoadError or gives a roster the game can use
// whole: every boss part gathers its rows, links and timers, as the game does when it registers
// them, and every plane has its row, its craft sprite and a volley within the bound.
#include <filesystem>
#include <string>

#include "bosses/boss.h"
#include "bosses/roster.h"
#include "fuzz/support.h"
#include "planes/roster.h"
#include "runtime/load_error.h"

using updraft::fuzz::require;

namespace {

void boss_roster(const std::string& folder) {
  const updraft::BossKinds kinds(updraft::load_boss_roster(folder));
  for (const updraft::BossKind& k : kinds.all()) {
    require(k.damage && k.draw, "a loaded part has its damage and drawing rows");
    require(!updraft::body_sprite(*k.part).empty(), "a loaded part has a body sprite");
  }
}

void plane_roster(const std::string& file) {
  namespace planes = updraft::planes;
  const planes::Roster roster = planes::Roster::load(file);
  require(roster.all().size() == planes::kLastSpritePlane, "a loaded roster has every plane");
  for (int n = 1; n <= planes::kLastSpritePlane; ++n) {
    const planes::Plane& p = roster.plane(n);
    require(p.number == n, "each plane sits at its own number");
    require(!p.craft_sprite.empty(), "a loaded plane has a craft sprite");
    require(!p.volley.empty() && p.volley.size() <= planes::kMaxVolley,
            "a loaded volley holds one to the most shots");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kBossFiles[] = {"parts.tsv", "timers.tsv", "damage.tsv", "drawing.tsv"};
  const std::string text = updraft::fuzz::text_of(data + 1, size - 1);
  const unsigned pick = data[0] % 5;
  try {
    if (pick == 4) {
      plane_roster(updraft::fuzz::scratch_file("roster.tsv", text));
      return 0;
    }
    const std::string folder = updraft::fuzz::scratch_dir() + "/bosses";
    std::filesystem::create_directories(folder);
    for (const char* f : kBossFiles) {
      std::filesystem::copy_file(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses/" + f,
                                 folder + "/" + f,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    updraft::fuzz::scratch_file(std::string("bosses/") + kBossFiles[pick], text);
    boss_roster(folder);
  } catch (const updraft::rt::LoadError&) {
  }
  return 0;
}
