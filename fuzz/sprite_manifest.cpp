// The sprite manifest: any text either fails with a LoadError or gives sprites whose frame
// count and size are positive, as every drawing and overlap test assumes, and whose frames cut
// to their pixels have one piece each, inside the frame.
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
    require(s.pieces.empty() || s.pieces.size() == static_cast<size_t>(s.frames),
            "one piece per frame");
    for (const auto& p : s.pieces) {
      require(p.w >= 0 && p.h >= 0 && p.dx >= 0 && p.dy >= 0 && p.dx + p.w <= s.width &&
                  p.dy + p.h <= s.height,
              "pieces lie inside their frames");
    }
  }
  return 0;
}
