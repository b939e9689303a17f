// What a headless run keeps of its platform calls, and how its report shows them.
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace updraft
