// What a headless run keeps of its platform calls, and how its report shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/headless.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

TEST(HeadlessReport, AMenuLeftAloneKeepsOneRunOfBannerPlacements) {
  HeadlessSession s(HeadlessConfig{});
  s.run(20000);
  // The banner is placed every frame; the log keeps the run once, however long the session.
  EXPECT_LE(s.ads_log.calls.size(), 4u);
  std::ostringstream report;
  s.write_report(report);
  EXPECT_NE(report.str().find(R"("call":"move_banner","args":["80","0"],"repeat":20001)"),
            std::string::npos)
      << report.str();
}

TEST(HeadlessReport, AnalyticsCallsAlsoGoToTheDataFoldersLog) {
  testing::TempDir dir;
  HeadlessConfig cfg;
  cfg.data_dir = dir.path();
  HeadlessSession s(cfg);
  s.run(10);
  const std::string log = dir.read("analytics.log");
  EXPECT_NE(log.find(R"("call":"start","tracking_id":"0","second":"0"})"), std::string::npos)
      << log;
  EXPECT_NE(log.find(R"("call":"screen_view","name":"GameStart"})"), std::string::npos) << log;
  EXPECT_EQ(s.analytics_log.calls.size(), 2u);  // the report's record is kept as well
}

// The report of the command line's run, with these extra arguments after --headless.
nlohmann::json cli_report(std::vector<std::string> args) {
  args.insert(args.begin(), {"updraft", "--headless"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  CliOptions options;
  std::string error;
  EXPECT_TRUE(parse_cli(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
  std::ostringstream out;
  run_session(options, false)->write_report(out);
  return nlohmann::json::parse(out.str());
}

TEST(HeadlessReport, FrameHashesAreTheHashesOfRunsEndingAtEachFrame) {
  // A finger that goes down and then moves: the craft turns and the hash moves every frame.
  testing::TempDir dir;
  dir.write("turn.input", "10 press 240 700\n20 move 120 640\n");
  const std::vector<std::string> run = {
      "--scene", "room_nivel_001",      "--set", "nivel=1", "--seed", "5",
      "--input", dir.file("turn.input")};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), run.begin(), run.end());
    return cli_report(more);
  };
  const nlohmann::json every = with({"--frames", "30", "--hash-every-frame"});
  ASSERT_EQ(every["frame_hashes"].size(), 30u);
  EXPECT_EQ(every["frame_hashes"].back(), every["hash"]);
  for (int frames : {1, 11, 21, 22}) {
    const nlohmann::json short_run = with({"--frames", std::to_string(frames)});
    EXPECT_EQ(every["frame_hashes"][frames - 1], short_run["hash"]) << frames << " frames";
    EXPECT_FALSE(short_run.contains("frame_hashes"));
  }
  EXPECT_NE(every["frame_hashes"][20], every["frame_hashes"][21]);
}

}  // namespace
}  // namespace updraft
