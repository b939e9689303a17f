#include "ads/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_ads_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
