/*
 * Checks the parser of the key = value settings file. One complete text serves as the good input;
 * most error cases add a bad line before or after it and check the reported file, line and reason.
 */
#include "state/config.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/load_error.h"

namespace updraft {
namespace {

const char* kComplete =
    "# a comment\n"
    "analytics_tracking_android = UA-1\n"
    "\n"
    "ad_interstitial_ios = i-ios\n"
    "ad_interstitial_android=i-android\n"
    "ad_banner_ios = b-ios\n"
    "ad_banner_android = b-android\n"
    "store_rate_ios = https://example.com/a?x=1\n"
    "store_rate_android = https://example.com/b\n"
    "store_more_games_ios = https://example.com/c\n"
    "store_more_games_android = https://example.com/d\n";

TEST(Config, ReadsEveryKeyTrimmedAndKeepsLaterEqualsSignsInTheValue) {
  const Config c = parse_config(kComplete, "game.cfg");
  EXPECT_EQ(c.analytics_tracking_android, "UA-1");
  EXPECT_EQ(c.ad_interstitial_android, "i-android");
  EXPECT_EQ(c.ad_banner_ios, "b-ios");
  EXPECT_EQ(c.store_rate_ios, "https://example.com/a?x=1");
  EXPECT_EQ(c.store_more_games_android, "https://example.com/d");
}

TEST(Config, TheShippedFileLoads) {
  const Config c = load_config(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/" + kConfigFile);
  for (const std::string* v :
       {&c.analytics_tracking_android, &c.ad_interstitial_ios, &c.ad_interstitial_android,
        &c.ad_banner_ios, &c.ad_banner_android, &c.store_rate_ios, &c.store_rate_android,
        &c.store_more_games_ios, &c.store_more_games_android}) {
    EXPECT_FALSE(v->empty());
  }
}

struct Malformed {
  const char* name;
  std::string text;
  int line;
  const char* reason;
};

class ConfigErrors : public ::testing::TestWithParam<Malformed> {};

TEST_P(ConfigErrors, NameTheFileLineAndReason) {
  const Malformed& m = GetParam();
  try {
    parse_config(m.text, "game.cfg");
    // Reached when the parser accepts the text; without it such a case would pass unnoticed.
    FAIL() << "no error";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), "game.cfg");
    EXPECT_EQ(e.line(), m.line);
    // Looks for a part of the message, so the wording around the reason may change.
    EXPECT_NE(std::string(e.what()).find(m.reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    , ConfigErrors,
    ::testing::Values(
        Malformed{"NoEquals", std::string(kComplete) + "store_rate_ios\n", 12,
                  "expected key = value"},
        Malformed{"UnknownKey", std::string("colour = red\n") + kComplete, 1,
                  "unknown key 'colour'"},
        Malformed{"Repeated", std::string(kComplete) + "ad_banner_ios = x\n", 12, "given twice"},
        Malformed{"EmptyValue", std::string("ad_banner_ios =  \n") + kComplete, 1, "has no value"},
        Malformed{"MissingKey", "ad_banner_ios = x\n", 2,
                  "missing key 'analytics_tracking_android'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Config, AnUnreadableFileIsALoadError) {
  EXPECT_THROW(load_config("/nonexistent/game.cfg"), rt::LoadError);
}

}  // namespace
}  // namespace updraft
