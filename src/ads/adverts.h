// The three advert kinds. Each starts the advertising client with the running system's
// interstitial unit and sets bannerId when it is created:
//   objAddBanner        adds the banner (made once per run by the menu's play button);
//   objLoadInterstitial asks for an interstitial (made by every opening of plane selection);
//   objShowInterstitial shows it and removes itself (made by the result screens).
#pragma once

#include "runtime/world.h"

namespace updraft {

inline constexpr const char* kAddBannerKind = "objAddBanner";
inline constexpr const char* kLoadInterstitialKind = "objLoadInterstitial";
inline constexpr const char* kShowInterstitialKind = "objShowInterstitial";

// The client's banner size: 3 for device kind 2 (a tablet), 1 for every other.
inline int banner_size_kind(int device_kind) {
  return device_kind == 2 ? 3 : 1;
}

// Starts the client with the interstitial unit of the running system (iOS, or Android for every
// other) and sets bannerId to that system's banner unit.
void iniciar_cliente_de_anuncios(rt::World& w);

void register_advert_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
