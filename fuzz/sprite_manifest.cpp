// The sprite manifest: any text either fails with a LoadError or gives sprites whose frame
// count and size are positive, as every drawing and overlap test assumes.
#include "fuzz/support.h"
#include "runtime/load_error.h"
#include "runtime/sprite.h"

using updraft::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file =
      updraft::fuzz::scratch_file("sprites.txt", updraft::fuzz::text_of(data, size));
  updraft::rt::SpriteRegistry sprites;
  try {
    sprites.load_manifest(file);
  } catch (const updraft::rt::LoadError&) {
    return 0;
  }
  for (size_t id = 0; id < sprites.size(); ++id) {
    const auto& s = sprites.info(static_cast<updraft::rt::SpriteId>(id));
    require(s.frames >= 1 && s.width >= 1 && s.height >= 1, "frames and size are positive");
    require(sprites.find(s.name) == static_cast<updraft::rt::SpriteId>(id), "names are unique");
  }
  return 0;
}
