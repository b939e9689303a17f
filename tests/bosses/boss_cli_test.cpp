// Boss 105 has no level scene: it plays from its layout file through the headless command line.
#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"

namespace updraft {
namespace {

using testing::run_cli;

TEST(BossCli, BossOneHundredFivePlaysFromItsLayoutFile) {
  const std::string out = run_cli("--level " + std::string(UPDRAFT_FIXTURE_DIR) +
                                  "/bosses/room_nivel_105.scene --set nivel=105 --frames 240");
  EXPECT_NE(out.find("\"scene\":\"room_nivel_105\""), std::string::npos) << out;
  // The still camera of a boss level, the boss with its mounted part, and its first fire.
  EXPECT_NE(out.find("\"camera\":{\"L\":360,\"T\":-160"), std::string::npos) << out;
  EXPECT_NE(out.find("\"obj_boss_105_A\":1"), std::string::npos) << out;
  EXPECT_NE(out.find("\"obj_boss_105_B\":1"), std::string::npos) << out;
  EXPECT_NE(out.find("\"obj_advertencia_rayo\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"obj_boss_disparo_recto\""), std::string::npos) << out;
}

}  // namespace
}  // namespace updraft
