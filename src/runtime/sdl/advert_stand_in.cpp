/*
 * Keeps the banner's place and the interstitial's remaining frames, and writes log entries as they
 * change. A load permits one show, which then ends through advance_frame or tap, whichever comes
 * first.
 */
#include "runtime/sdl/advert_stand_in.h"

#include "runtime/real_text.h"

namespace updraft::sdl {

void AdvertStandIn::start(const std::string& interstitial_unit) {
  log_->append("ads_start", {{"interstitial_unit", interstitial_unit}});
}

void AdvertStandIn::add_banner(const std::string& banner_unit, int size_kind) {
  banner_added_ = true;
  log_->append("ads_add_banner",
               {{"banner_unit", banner_unit}, {"size_kind", std::to_string(size_kind)}});
}

void AdvertStandIn::move_banner(double x, double y) {
  // The game places the banner every frame; only a move that changes something is logged.
  if (moved_once_ && x == x_ && y == y_) return;
  // Without this flag a first move to (-500, -500), the starting position, would go unlogged.
  moved_once_ = true;
  x_ = x;
  y_ = y;
  log_->append("ads_move_banner", {{"x", rt::number_text(x)}, {"y", rt::number_text(y)}});
}

void AdvertStandIn::load_interstitial() {
  loaded_ = true;
  log_->append("ads_load_interstitial", {});
}

void AdvertStandIn::show_interstitial() {
  log_->append("ads_show_interstitial", {{"loaded", loaded_ ? "1" : "0"}});
  // A call made while an interstitial is up returns before loaded_ is cleared, so a newer load
  // stays for a later show.
  if (!loaded_ || interstitial_showing()) return;
  loaded_ = false;
  frames_left_ = kInterstitialFrames;
}

void AdvertStandIn::advance_frame() {
  // At 0 the first test stops the count, so the timeout is logged once, on the 300th frame.
  if (frames_left_ > 0 && --frames_left_ == 0) close_interstitial("timeout");
}

bool AdvertStandIn::tap() {
  if (!interstitial_showing()) return false;
  frames_left_ = 0;
  close_interstitial("tap");
  return true;
}

void AdvertStandIn::close_interstitial(const char* how) {
  log_->append("ads_interstitial_closed", {{"by", how}});
}

}  // namespace updraft::sdl
