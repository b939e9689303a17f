// The save file's INI store: one save as the game makes it (the file read, its eight values
// written, the text made) of a file grown by unknown keys, from 16 KB to the 1 MiB bound. The
// time per byte tells whether the store stays linear (it grows only as the document outgrows the
// caches); a store slower than linear once froze the start for half a minute on such a file.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/ini_file.h"
#include "state/save.h"

namespace updraft {
namespace {

// A file of `bytes` (to a key) of short unknown keys, the kind of file that is most work a byte.
std::string file_of(std::size_t bytes) {
  std::string text = "[X]\n";
  for (std::size_t key = 1000000; text.size() + 11 <= bytes; ++key) {
    text += "k" + std::to_string(key) + "=1\n";
  }
  return text;
}

void BM_SaveOfAFileOfUnknownKeys(benchmark::State& state) {
  const std::string file = file_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    rt::IniDocument doc;
    doc.parse(file);
    for (const SavedGlobal& s : kSavedGlobals) doc.write_real(s.section, s.key, 250);
    benchmark::DoNotOptimize(doc.text());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  state.SetComplexityN(static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_SaveOfAFileOfUnknownKeys)
    ->RangeMultiplier(2)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace updraft
