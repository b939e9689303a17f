// The boss roster: the first byte picks which of the four files the rest of the input replaces,
// the others being the committed ones. Any input either fails with a LoadError or gives a roster
// whose every part gathers its rows, links and timers, as the game does when it registers them.
#include <filesystem>
#include <string>

#include "bosses/boss.h"
#include "bosses/roster.h"
#include "fuzz/support.h"
#include "runtime/load_error.h"

using updraft::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kFiles[] = {"parts.tsv", "timers.tsv", "damage.tsv", "drawing.tsv"};
  const std::string folder = updraft::fuzz::scratch_dir() + "/bosses";
  std::filesystem::create_directories(folder);
  for (const char* f : kFiles) {
    std::filesystem::copy_file(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses/" + f,
                               folder + "/" + f, std::filesystem::copy_options::overwrite_existing);
  }
  updraft::fuzz::scratch_file(std::string("bosses/") + kFiles[data[0] % 4],
                              updraft::fuzz::text_of(data + 1, size - 1));
  try {
    const updraft::BossKinds kinds(updraft::load_boss_roster(folder));
    for (const updraft::BossKind& k : kinds.all()) {
      require(k.damage && k.draw, "a loaded part has its damage and drawing rows");
      require(!updraft::body_sprite(*k.part).empty(), "a loaded part has a body sprite");
    }
  } catch (const updraft::rt::LoadError&) {
  }
  return 0;
}
