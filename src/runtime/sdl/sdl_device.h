// What the desktop tells the game about the device: the user's first preferred language (or
// the one --locale names), an operating system that is neither iOS nor Android, device kind 1
// and the window's width in pixels.
#pragma once

#include <string>

#include "runtime/platform.h"
#include "runtime/screen.h"

namespace updraft::sdl {

// The two-letter, lower-case language of a locale name as SDL reports it ("pt" for "pt_BR",
// "en" when there is none or it is not two letters).
std::string language_of_locale(const char* locale);

class SdlDevice : public rt::Device {
 public:
  // `locale` overrides the system's preferred language when not empty.
  explicit SdlDevice(const std::string& locale);

  std::string language_code() const override { return language_; }
  rt::OperatingSystem os() const override { return rt::OperatingSystem::Other; }
  int device_kind() const override { return 1; }
  double display_width() const override { return width_; }

  void set_display_width(double pixels) { width_ = pixels; }

 private:
  std::string language_;
  double width_ = rt::kScreenWidth;
};

}  // namespace updraft::sdl
