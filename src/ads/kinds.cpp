/*
 * Passes the registry straight on to the advert kinds' own registration.
 */
#include "ads/kinds.h"

#include "ads/adverts.h"
#include "runtime/kind.h"

namespace updraft {

void register_ads_kinds(rt::KindRegistry& kinds) {
  register_advert_kinds(kinds);
}

}  // namespace updraft
