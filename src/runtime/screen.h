// The one screen the engine draws: a fixed portrait picture, 480 pixels wide and 800 high,
// whatever window, page or phone shows it. Layouts, cameras, fingers and the hosts' letterboxes
// all measure in its pixels; a level scene is the wider one turned a quarter turn onto it.
#pragma once

namespace updraft::rt {

inline constexpr int kScreenWidth = 480;
inline constexpr int kScreenHeight = 800;

}  // namespace updraft::rt
