/*
 * Passes the game's advert, analytics, save and link calls on to the page. An advert or analytics
 * call is first recorded in a shared call log, and forward_last then hands the newest entry to the
 * page's hook, so the recorder has to run before it. Adverts also go to the drawn placeholders. A
 * save is copied by the page only after a close that committed something new.
 */
#include "web/web_services.h"

#include <SDL.h>
#include <emscripten.h>

#include <sstream>

#include "runtime/json.h"
#include "runtime/sdl/url_filter.h"

namespace updraft::web {

namespace {

// Hands the call just recorded to the page: updraftServices.<service>(call, [args...]).
void forward_last(const char* service, const rt::CallLog& log) {
  // back() on an empty log would be undefined behaviour.
  if (log.calls.empty()) return;
  const rt::Call& call = log.calls.back();
  std::ostringstream args;
  JsonWriter j(args);
  j.begin_array();
  for (const std::string& a : call.args) j.value(a);
  j.end_array();
  const std::string text = args.str();
  // The arguments travel as one JSON text, since their number differs from call to call. The
  // script runs before this statement ends, so the pointers into the local strings stay valid
  // while it reads them.
  EM_ASM(
      {
        const services = globalThis.updraftServices;
        const name = UTF8ToString($0);
        if (services && services[name])
          services[name](UTF8ToString($1), JSON.parse(UTF8ToString($2)));
      },
      service, call.what.c_str(), text.c_str());
}

}  // namespace

void PersistedIni::open(const std::string& file) {
  wrote_ = false;
  file_.open(file);
}

double PersistedIni::read_real(const std::string& section, const std::string& key,
                               double fallback) {
  return file_.read_real(section, key, fallback);
}

void PersistedIni::write_real(const std::string& section, const std::string& key, double value) {
  wrote_ = true;
  file_.write_real(section, key, value);
}

// The file is closed first, so that the result of its commit is known. A session that only read,
// or whose commit failed, does not ask the page to copy anything.
void PersistedIni::close() {
  file_.close();
  if (!wrote_ || !file_.last_commit_ok()) return;
  wrote_ = false;
  EM_ASM({
    if (Module.updraftPersist) Module.updraftPersist();
  });
}

void WebAds::start(const std::string& interstitial_unit) {
  placeholders_.start(interstitial_unit);
  recorder_.start(interstitial_unit);
  forward_last("ads", *calls_);
}

void WebAds::add_banner(const std::string& banner_unit, int size_kind) {
  placeholders_.add_banner(banner_unit, size_kind);
  recorder_.add_banner(banner_unit, size_kind);
  forward_last("ads", *calls_);
}

void WebAds::move_banner(double x, double y) {
  placeholders_.move_banner(x, y);
  recorder_.move_banner(x, y);
  // Handing the page the same place again each frame would only cost the frame a call into it.
  if (placed_ && x == x_ && y == y_) return;
  // x_ and y_ start at 0, so without this flag a first place of (0, 0) would pass for a repeat and
  // never reach the page. Repeats are still recorded and still reach the placeholder, as both
  // calls come before the check.
  placed_ = true;
  x_ = x;
  y_ = y;
  forward_last("ads", *calls_);
}

void WebAds::load_interstitial() {
  placeholders_.load_interstitial();
  recorder_.load_interstitial();
  forward_last("ads", *calls_);
}

void WebAds::show_interstitial() {
  placeholders_.show_interstitial();
  recorder_.show_interstitial();
  forward_last("ads", *calls_);
}

void WebAnalytics::start(const std::string& tracking_id, double second) {
  recorder_.start(tracking_id, second);
  forward_last("analytics", *calls_);
}

void WebAnalytics::screen_view(const std::string& name) {
  recorder_.screen_view(name);
  forward_last("analytics", *calls_);
}

void WebAnalytics::event(const std::string& category, const std::string& text) {
  recorder_.event(category, text);
  forward_last("analytics", *calls_);
}

void WebUrlOpener::open(const std::string& url) {
  if (!sdl::is_web_url(url)) {
    SDL_Log("updraft: refused to open %s", url.c_str());
    return;
  }
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace updraft::web
