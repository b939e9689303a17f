/*
 * Turns the creation of three object kinds into calls on the platform's advertising client. Each
 * create handler first runs iniciar_cliente_de_anuncios and then makes its own request; the banner
 * depends on that order, because its unit is read back from bannerId in the game state. A platform
 * without a client skips the requests.
 */
#include "ads/adverts.h"

#include "ads/banner.h"
#include "runtime/kind.h"
#include "state/context.h"

namespace updraft {
namespace {

// Without a device service the answer is false, so the Android units are used.
bool on_ios(rt::World& w) {
  return w.platform().device && w.platform().device->os() == rt::OperatingSystem::IOS;
}

void add_banner_create(rt::World& w, rt::Entity&) {
  iniciar_cliente_de_anuncios(w);
  rt::AdsClient* ads = w.platform().ads;
  if (!ads) return;
  const int device_kind = w.platform().device ? w.platform().device->device_kind() : 0;
  ads->add_banner(gs(w).bannerId, banner_size_kind(device_kind));
  script_mostrar_banner(w);
}

void load_interstitial_create(rt::World& w, rt::Entity&) {
  iniciar_cliente_de_anuncios(w);
  if (w.platform().ads) w.platform().ads->load_interstitial();
}

void show_interstitial_create(rt::World& w, rt::Entity& e) {
  iniciar_cliente_de_anuncios(w);
  if (w.platform().ads) w.platform().ads->show_interstitial();
  // Removed even when there is no client to show anything.
  w.destroy(e);
}

}  // namespace

void iniciar_cliente_de_anuncios(rt::World& w) {
  GameState& g = gs(w);
  const bool ios = on_ios(w);
  if (w.platform().ads) {
    w.platform().ads->start(ios ? g.config.ad_interstitial_ios : g.config.ad_interstitial_android);
  }
  // Set with or without a client.
  g.bannerId = ios ? g.config.ad_banner_ios : g.config.ad_banner_android;
}

void register_advert_kinds(rt::KindRegistry& kinds) {
  // None of them is drawn: the advertising client shows the adverts over the game.
  kinds.add(kAddBannerKind).on_create(add_banner_create).visible = false;
  kinds.add(kLoadInterstitialKind).on_create(load_interstitial_create).visible = false;
  kinds.add(kShowInterstitialKind).on_create(show_interstitial_create).visible = false;
}

}  // namespace updraft
