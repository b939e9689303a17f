// The browser's side of the game's services. The save file lives in /data, a folder the page
// keeps in IndexedDB; adverts and analytics behave as the desktop stand-ins (placeholders
// drawn, calls recorded for the report) and every call is also handed to the page's
// updraftServices hook, where a real web advert or analytics client can take it (the banner's
// place only when it changes: the game places it every frame); links open in a new tab.
#pragma once

#include <string>

#include "runtime/analytics_log.h"
#include "runtime/headless/recorders.h"
#include "runtime/ini_file.h"
#include "runtime/platform.h"
#include "runtime/sdl/advert_stand_in.h"

namespace updraft::web {

// The folder the page mounts on IndexedDB before the game starts.
inline constexpr const char* kDataFolder = "/data";

// INI files in a folder, each commit that wrote something copied to IndexedDB. Should the
// copy fail, IndexedDB keeps the save it had, and the page logs why.
class PersistedIni : public rt::IniStore {
 public:
  explicit PersistedIni(std::string folder) : file_(std::move(folder)) {}
  void open(const std::string& file) override;
  double read_real(const std::string& section, const std::string& key, double fallback) override;
  void write_real(const std::string& section, const std::string& key, double value) override;
  void close() override;

 private:
  rt::IniFile file_;
  bool wrote_ = false;
};

class WebAds : public rt::AdsClient {
 public:
  WebAds(rt::JsonLineLog* log, rt::CallLog* calls)
      : placeholders_(log), recorder_(calls), calls_(calls) {}
  void start(const std::string& interstitial_unit) override;
  void add_banner(const std::string& banner_unit, int size_kind) override;
  double banner_width() const override { return placeholders_.banner_width(); }
  void move_banner(double x, double y) override;
  void load_interstitial() override;
  void show_interstitial() override;

  sdl::AdvertStandIn& placeholders() { return placeholders_; }

 private:
  sdl::AdvertStandIn placeholders_;
  rt::RecordingAds recorder_;
  rt::CallLog* calls_;
  bool placed_ = false;  // the banner's place was handed to the page, at (x_, y_)
  double x_ = 0, y_ = 0;
};

class WebAnalytics : public rt::Analytics {
 public:
  explicit WebAnalytics(rt::CallLog* calls) : recorder_(calls), calls_(calls) {}
  void start(const std::string& tracking_id, double second) override;
  void screen_view(const std::string& name) override;
  void event(const std::string& category, const std::string& text) override;

 private:
  rt::RecordingAnalytics recorder_;
  rt::CallLog* calls_;
};

// Only plain http and https links, each in a new tab without access back to the game.
class WebUrlOpener : public rt::UrlOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace updraft::web
