// A tiny world for engine tests: two square sprites and whatever kinds a test registers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/headless/recorders.h"
#include "runtime/world.h"

namespace updraft::rt::testing {

inline SceneDef empty_scene(const std::string& name) {
  SceneDef def;
  def.name = name;
  return def;
}

struct TinyWorld {
  KindRegistry kinds;
  SpriteRegistry sprites;
  PathRegistry paths;
  SceneRegistry scenes;
  CallLog log;
  HeadlessAudio audio{&log};
  std::unique_ptr<World> world;
  std::vector<std::string> trace;  // what handlers did, in order

  TinyWorld() {
    // 20 x 20 squares centred on their origin; "strip" has four frames.
    sprites.add({"square", 1, 20, 20, 10, 10, 0, 0, 20, 20, ShapeKind::Box, "", 0, 0});
    sprites.add({"strip", 4, 20, 20, 10, 10, 0, 0, 20, 20, ShapeKind::Box, "", 0, 0});
    sprites.add({"wide", 1, 100, 10, 50, 5, 0, 0, 100, 10, ShapeKind::Box, "", 0, 0});
  }

  // Opens an empty scene (or the given one) once every kind is registered.
  World& start(SceneDef scene = empty_scene("room_test")) {
    const std::string name = scene.name;
    scenes.add(std::move(scene));
    Platform p;
    p.audio = &audio;
    world = std::make_unique<World>(Registries{&kinds, &sprites, &paths, &scenes}, p, 7);
    world->start(name);
    return *world;
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) world->step(Input{});
  }
};

}  // namespace updraft::rt::testing
