// The services the game asks of the device, each behind a small interface. The headless backend
// records every call; the desktop backend serves them with SDL2; a browser or phone build brings
// its own. Results of the advertising and analytics clients are never examined by the game.
#pragma once

#include <string>

namespace updraft::rt {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, bool loop) = 0;
  virtual bool is_playing(const std::string& sound) const = 0;
  virtual void stop(const std::string& sound) = 0;  // every playing copy of it
  virtual void stop_all() = 0;
  // The game's pause: every sound now playing waits, while new ones (a button's click) play.
  virtual void hold(bool held) = 0;
  // The loudness of every sound, 0 (silent) to 1 (as the files are), now and from now on.
  virtual void set_volume(double fraction) = 0;
};

// The INI file store: open a file, read numbers with defaults, write numbers, close. Closing
// after writes commits the file as one whole (it is never left half written).
class IniStore {
 public:
  virtual ~IniStore() = default;
  virtual void open(const std::string& file) = 0;
  virtual double read_real(const std::string& section, const std::string& key, double fallback) = 0;
  virtual void write_real(const std::string& section, const std::string& key, double value) = 0;
  virtual void close() = 0;
};

enum class OperatingSystem { Other, Android, IOS };

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string language_code() const = 0;  // two letters, lower case, as the device says
  virtual OperatingSystem os() const = 0;
  virtual int device_kind() const = 0;
  virtual double display_width() const = 0;  // in display pixels
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
};

class AdsClient {
 public:
  virtual ~AdsClient() = default;
  virtual void start(const std::string& interstitial_unit) = 0;
  virtual void add_banner(const std::string& banner_unit, int size_kind) = 0;
  virtual double banner_width() const = 0;  // display pixels
  virtual void move_banner(double x, double y) = 0;
  virtual void load_interstitial() = 0;
  virtual void show_interstitial() = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // The tracking identifier is text on phones and the number 0 elsewhere; both arrive as text.
  virtual void start(const std::string& tracking_id, double second) = 0;
  virtual void screen_view(const std::string& name) = 0;
  virtual void event(const std::string& category, const std::string& text) = 0;
};

// Everything a running game reaches outside itself, bundled for the world.
struct Platform {
  Audio* audio = nullptr;
  IniStore* ini = nullptr;
  Device* device = nullptr;
  UrlOpener* url = nullptr;
  AdsClient* ads = nullptr;
  Analytics* analytics = nullptr;
};

}  // namespace updraft::rt
