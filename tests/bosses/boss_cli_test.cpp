// Boss 105 has no level scene: it plays from its layout file through the headless command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace updraft {
namespace {

std::string run_cli(const std::string& args) {
  const std::string cmd = std::string(UPDRAFT_BINARY) + " --headless " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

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
