// End to end: a fresh start driven by a scripted finger from the menu into the first level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless.h"
#include "app/input_script.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

using Args = std::vector<std::string>;

TEST(FirstPlay, FromTheMenuThroughLevelAndPlaneSelectionIntoLevelOne) {
  updraft::testing::TempDir dir;
  HeadlessConfig cfg;
  cfg.data_dir = dir.path();
  HeadlessSession s(cfg);
  const InputScript script =
      InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/screens/first_play.input");
  s.run(140, &script);

  // Play released at 71; the tile's explosion ends at 92; the overlay's touch at 131.
  std::vector<std::pair<uint64_t, std::string>> scenes;
  for (const auto& c : s.world().scene_log()) scenes.emplace_back(c.frame, c.scene);
  EXPECT_EQ(scenes, (std::vector<std::pair<uint64_t, std::string>>{{0, "room_menu"},
                                                                   {71, "room_seleccion_nivel"},
                                                                   {92, "room_seleccion_avion"},
                                                                   {131, "room_nivel_001"}}));
  EXPECT_EQ(s.state().nivel, 1);
  EXPECT_EQ(s.state().avion, 1);

  std::vector<std::pair<std::string, Args>> analytics;
  for (const auto& c : s.analytics_log.calls) analytics.emplace_back(c.what, c.args);
  EXPECT_EQ(analytics, (std::vector<std::pair<std::string, Args>>{
                           {"start", {"0", "0"}},
                           {"screen_view", {"GameStart"}},
                           {"event", {"Version 2.7.5", "obj_seleccion_avion_01"}}}));

  int banners = 0, loads = 0;
  for (const auto& c : s.ads_log.calls) {
    banners += c.what == "add_banner";
    loads += c.what == "load_interstitial";
  }
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(s.ads_log.calls.back().args, (Args{"-500", "-500"}));  // hidden in the level

  // The clock has saved: the eight globals' sections in order, one key each, then the settings.
  const std::string ini = dir.read("data.ini");
  std::vector<std::string> sections;
  int keys = 0;
  size_t at = 0;
  while (at < ini.size()) {
    const size_t end = ini.find('\n', at);
    const std::string line = ini.substr(at, end == std::string::npos ? end : end - at);
    if (!line.empty() && line[0] == '[') sections.push_back(line);
    if (line.find('=') != std::string::npos) ++keys;
    at = end == std::string::npos ? ini.size() : end + 1;
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"[SEC1]", "[SEC2]", "[SEC3]", "[SEC4]", "[SEC5]",
                                                "[SEC6]", "[SEC7]", "[SEC8]", "[settings]"}));
  EXPECT_EQ(keys, 11);
}

}  // namespace
}  // namespace updraft
