#pragma once

namespace updraft::rt {
class KindRegistry;
class SceneRegistry;
}  // namespace updraft::rt

namespace updraft {

// Registers the object kinds of this area.
void register_planes_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
