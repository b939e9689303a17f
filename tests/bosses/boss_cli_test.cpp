// Boss 105 has no level scene: it plays from its layout file through the headless command line.
#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"

namespace updraft {
namespace {

using testing::run_cli_report;

TEST(BossCli, BossOneHundredFivePlaysFromItsLayoutFile) {
  nlohmann::json report =
      run_cli_report("--level " + std::string(UPDRAFT_FIXTURE_DIR) +
                     "/bosses/room_nivel_105.scene --set nivel=105 --frames 240");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "room_nivel_105");
  // The still camera of a boss level, the boss with its mounted part, and its first fire.
  EXPECT_EQ(report["camera"]["L"], 360);
  EXPECT_EQ(report["camera"]["T"], -160);
  const nlohmann::json& entities = report["entities"];
  EXPECT_EQ(entities.value("obj_boss_105_A", 0), 1) << entities;
  EXPECT_EQ(entities.value("obj_boss_105_B", 0), 1) << entities;
  EXPECT_GE(entities.value("obj_advertencia_rayo", 0), 1) << entities;
  EXPECT_GE(entities.value("obj_boss_disparo_recto", 0), 1) << entities;
}

}  // namespace
}  // namespace updraft
