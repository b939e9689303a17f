// The configuration file: any text either fails with a LoadError or gives every value, none
// of them empty.
#include "state/config.h"

#include "fuzz/support.h"
#include "runtime/load_error.h"

using updraft::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  updraft::Config c;
  try {
    c = updraft::parse_config(updraft::fuzz::text_of(data, size), "game.cfg");
  } catch (const updraft::rt::LoadError&) {
    return 0;
  }
  for (const std::string* v :
       {&c.analytics_tracking_android, &c.ad_interstitial_ios, &c.ad_interstitial_android,
        &c.ad_banner_ios, &c.ad_banner_android, &c.store_rate_ios, &c.store_rate_android,
        &c.store_more_games_ios, &c.store_more_games_android}) {
    require(!v->empty(), "every value is given");
  }
  return 0;
}
