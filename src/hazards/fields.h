// The own fields of the hazard kinds, for every area that reads them.
#pragma once

namespace updraft {

// obj_roca and obj_roca_movimiento.
namespace roca {
enum Field : int {
  ind,      // sprite frame shown, 0 to 3
  angulo,   // spin per frame
  sentido,  // 0: the angle grows by angulo each frame, 1: it shrinks
};
}
namespace roca_giratoria {
enum Field : int { rand };  // 1: spins +2 a frame, 2: spins -2
}
namespace roca_360 {
enum Field : int { rotacion };  // 1: spins +2 a frame, 0: spins -2
}
namespace bomba_area {
enum Field : int { vida };  // hit points, 3 at creation
}
namespace web {
enum Field : int { var_web };  // 1 once the web has caught the craft and armed its release
}
// obj_enemigo_01 uses the first four; obj_enemigo_02 all six.
namespace enemigo {
enum Field : int {
  vida,       // hit points: 5 or 10 at creation
  angulo,     // rotation of the drawn propeller
  control,    // 1 once the attack has started
  rand,       // body sprite, 1 to 4
  velocidad,  // vertical speed
  randu,      // first vertical direction: 1 toward larger y, 2 toward smaller y
};
}
namespace advertencia_rayo {
enum Field : int { pos };  // 1 once the warning holds its place and its timer runs
}

}  // namespace updraft
