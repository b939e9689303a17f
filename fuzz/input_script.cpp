// Input scripts: any text either fails with a LoadError or gives a script whose events apply
// frame by frame, at the early frames hand-written scripts use and at the script's own end.
#include "app/input_script.h"

#include "fuzz/support.h"
#include "runtime/load_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  updraft::InputScript script;
  try {
    script = updraft::InputScript::parse(updraft::fuzz::text_of(data, size), "fuzz.input");
  } catch (const updraft::rt::LoadError&) {
    return 0;
  }
  updraft::rt::Input input;
  // The early frames, where hand-written scripts act, and the script's own end.
  for (uint64_t frame = 0; frame <= 300; ++frame) {
    script.apply(frame, input);
    input.next_frame();
  }
  for (uint64_t frame = script.last_frame(); frame <= script.last_frame() + 1; ++frame) {
    script.apply(frame, input);
    input.next_frame();
  }
  return 0;
}
