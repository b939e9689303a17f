// Registers every object kind of this area; the game calls it once when it is assembled.
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

void register_ads_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
