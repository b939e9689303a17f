// The save file's INI store: any bytes parse, and what a save writes reads back to itself. A
// save is a load, a write of the game's own key, and the text; the second save of the same
// document must give exactly the text of the first, so kept keys never drift across saves. A
// text over the bound is not read, and a save whose text would pass the bound is not written
// (the file keeps its keys as they were): every text the store does write reads back whole.
#include "fuzz/support.h"
#include "runtime/ini_file.h"

using updraft::fuzz::require;
using updraft::rt::kIniMaxBytes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  updraft::rt::IniDocument first;
  const bool read = first.parse(updraft::fuzz::text_of(data, size));
  require(read == (size <= kIniMaxBytes), "a text is read exactly when it is within the bound");
  if (!read) return 0;
  first.write_real("SEC1", "global.monedas", 250);
  const std::string saved = first.text();
  if (saved.size() > kIniMaxBytes) return 0;  // never written

  updraft::rt::IniDocument second;
  require(second.parse(saved), "a text the store writes is read");
  require(second.read_real("SEC1", "global.monedas", -1) == 250, "the written key reads back");
  second.write_real("SEC1", "global.monedas", 250);
  require(second.text() == saved, "a second save gives the text of the first");

  // Every key kept from the input keeps its value text.
  for (const auto& section : first.sections()) {
    for (const auto& [key, value] : section.entries) {
      const std::string* again = second.find(section.name, key);
      require(again != nullptr && *again == value, "a kept key keeps its value");
    }
  }
  return 0;
}
