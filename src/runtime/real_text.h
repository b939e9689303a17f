// Doubles as text and back for the data and save files. The browser build's C++ library has no
// floating-point std::to_chars or std::from_chars, so both builds use these instead and write
// and read the same text: any C locale, no leading blanks, no hexadecimal, exact round trips.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace updraft::rt {

// The shortest "%g" text that reads back to exactly `value` ("0.1", "1.5e-07"); "inf", "-inf"
// or "nan" for the rest.
std::string shortest_real_text(double value);

// A number as reports and logs give it: whole values below 10^15 without a decimal point ("3",
// "-120"), any other with 17 significant digits ("0.10000000000000001"), so that a report keeps
// its one form whatever the value's history.
std::string number_text(double value);

// Reads all of `text` as [-]digits[.digits][(e|E)[+|-]digits] (".5" and "5." too), rounded to
// the nearest double; nullopt for anything else, infinities and NaN included.
std::optional<double> read_real_text(std::string_view text);

}  // namespace updraft::rt
