// The game's own context, carried by the world for the game's handlers. The engine knows no game:
// it holds the context through this base class and never looks inside.
#pragma once

namespace updraft::rt {

class UserContext {
 public:
  virtual ~UserContext() = default;
};

}  // namespace updraft::rt
