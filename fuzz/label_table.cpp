// The label table: any text either fails with a LoadError or gives a table whose every label
// can be looked up for any language index.
#include "fuzz/support.h"
#include "i18n/labels.h"
#include "runtime/load_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto table = updraft::LabelTable::parse(updraft::fuzz::text_of(data, size), "labels.tsv");
    for (double language : {-1.0, 0.0, 1.0, 2.5, 22.0, 1e300}) {
      for (size_t key = 0; key < updraft::kLabelKeyCount; ++key) {
        table.text(static_cast<updraft::LabelKey>(key), language);
      }
      table.language_name(updraft::label_row(language));
    }
  } catch (const updraft::rt::LoadError&) {
  }
  return 0;
}
