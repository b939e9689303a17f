// The browser page works out the pixel ratio the game sees from the screen's size, which it
// cannot include from the engine: its two numbers must be the engine's own.
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace updraft::rt {
namespace {

TEST(Screen, ThePageMeasuresTheEngineScreen) {
  const std::string page = UPDRAFT_DEFAULT_ASSET_DIR "/../src/web/page/app.js";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      source, m, std::regex(R"(const SCREEN_WIDTH = (\d+), SCREEN_HEIGHT = (\d+);)")))
      << page << " no longer states the screen's size as this test reads it";
  EXPECT_EQ(std::stoi(m[1]), kScreenWidth);
  EXPECT_EQ(std::stoi(m[2]), kScreenHeight);
}

}  // namespace
}  // namespace updraft::rt
