// The tap-to-start overlay obj_tocar_para_empezar: made by the plane selection screen once it has
// frozen everything else, it blacks out the screen, blinks "Touch to start" and shows the coin
// total; a touch released anywhere opens the scene of the current level.
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

inline constexpr const char* kTocarParaEmpezarKind = "obj_tocar_para_empezar";

namespace tocar_para_empezar {
enum Field { parpadeo };  // 0: the label shows, 1: it is hidden
}  // namespace tocar_para_empezar

void register_tocar_para_empezar_kind(rt::KindRegistry& kinds);

}  // namespace updraft
