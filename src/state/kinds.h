#pragma once

namespace updraft::rt {
class KindRegistry;
class SceneRegistry;
}  // namespace updraft::rt

namespace updraft {

// Registers the object kinds of this area.
void register_state_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
