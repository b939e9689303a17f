// The stand-in for the advertising client, in the window and on the page. The banner is a
// placeholder strip of kBannerWidth x kBannerHeight display pixels labelled "Ad", drawn wherever
// the game moves it (so off the screen at (-500, -500)). An interstitial is a placeholder over the
// whole screen that the player closes with a tap, or that closes by itself after
// kInterstitialFrames logic frames; while it shows, touches go to it and not to the game. Loading
// is instant, and a show without a load shows nothing, as a real client does. Every call is logged.
#pragma once

#include <string>

#include "runtime/analytics_log.h"
#include "runtime/platform.h"

namespace updraft::sdl {

inline constexpr double kBannerWidth = 320;
inline constexpr double kBannerHeight = 50;
inline constexpr int kInterstitialFrames = 5 * 60;

class AdvertStandIn : public rt::AdsClient {
 public:
  explicit AdvertStandIn(rt::JsonLineLog* log) : log_(log) {}

  void start(const std::string& interstitial_unit) override;
  void add_banner(const std::string& banner_unit, int size_kind) override;
  double banner_width() const override { return kBannerWidth; }
  void move_banner(double x, double y) override;
  void load_interstitial() override;
  void show_interstitial() override;

  // The host's side: one logic frame passed; a tap while the interstitial shows closes it.
  void advance_frame();
  // True when the tap was taken by the interstitial (and closed it).
  bool tap();

  bool banner_shown() const { return banner_added_; }
  double banner_x() const { return x_; }
  double banner_y() const { return y_; }
  bool interstitial_showing() const { return frames_left_ > 0; }

 private:
  void close_interstitial(const char* how);

  rt::JsonLineLog* log_;
  bool banner_added_ = false;
  double x_ = -500, y_ = -500;
  bool moved_once_ = false;
  bool loaded_ = false;
  int frames_left_ = 0;
};

}  // namespace updraft::sdl
