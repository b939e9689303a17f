// The page's own messages, in the game's language (page_text.json, fetched when one is first
// needed, so the start does not wait for it): the loading bar; a message over the game that
// stops it (the game has ended, could not load, stopped on an error, lost its graphics) with
// one button; a banner along the top that the game plays on under (the save may not last, a
// new version is ready); and the hint to turn a phone held sideways.
"use strict";

window.updraftNotices = (function () {
  // Until page_text.json has come, or when it cannot (the network is gone and the code with it).
  const ENGLISH = {
    language: "English", codes: ["en"], loading: "Loading", ended: "The game has ended.",
    play_again: "Play again",
    storage: "This browser may delete the saved game when it runs short of space.",
    no_storage: "This window cannot keep the saved game: progress is lost when it closes.",
    load_failed: "The game could not be loaded.", crashed: "The game stopped on an error.",
    lost: "The graphics stopped working.", reload: "Reload", update: "A new version is ready.",
    turn: "Turn your phone upright to play.",
  };
  const $ = (id) => document.getElementById(id);
  let texts = null, asked = false, bannerTimer = 0;
  const shown = { message: null, banner: null }; // { kind, button }

  function entry() {
    return texts ? updraftLanguage(texts) : ENGLISH;
  }

  function speak(box, e) {
    box.lang = e.codes[0];
    box.dir = e.dir || "ltr";
  }

  function fillOne(id, what, e) {
    speak($(id), e);
    if (!what) return;
    $(id + "-text").textContent = e[what.kind];
    $(id + "-button").hidden = !what.button;
    if (what.button) $(id + "-button").textContent = e[what.button];
  }

  function fill() {
    const e = entry();
    fillOne("message", shown.message, e);
    fillOne("banner", shown.banner, e);
    speak($("turn"), e);
    $("turn-text").textContent = e.turn;
    $("loading").setAttribute("aria-label", e.loading);
  }

  function load() {
    if (asked) return;
    asked = true;
    fetch("page_text.json")
      .then((r) => (r.ok ? r.json() : Promise.reject(new Error("page_text.json: " + r.status))))
      .then((table) => {
        texts = table;
        fill();
      })
      .catch((err) => console.warn("updraft: the page's texts stay in English:", err));
  }

  // The game listens for keys on the whole window and keeps them from the page; the buttons'
  // keys stay with them, so Enter and Space press them.
  for (const id of ["message", "banner"]) {
    for (const type of ["keydown", "keypress", "keyup"]) {
      $(id).addEventListener(type, (e) => e.stopPropagation());
    }
  }
  let messageAction = null, bannerAction = null;
  $("message-button").addEventListener("click", () => messageAction && messageAction());
  $("banner-button").addEventListener("click", () => bannerAction && bannerAction());
  $("banner").addEventListener("click", (e) => {
    if (e.target !== $("banner-button") && !shown.banner.button) hideBanner();
  });

  function hideBanner() {
    clearTimeout(bannerTimer);
    shown.banner = null;
    $("banner").hidden = true;
    delete $("banner").dataset.kind;
  }

  return {
    // The game is running: its language is known, and the texts are worth fetching now.
    refresh() {
      load();
      fill();
    },
    loading(on) {
      $("loading").hidden = !on;
    },
    // How far the first download has come, 0 to 1.
    progress(fraction) {
      $("loading").classList.add("known");
      $("loading-bar").style.setProperty("--done", String(Math.max(0.02, Math.min(1, fraction))));
    },
    // A message over the game; `button` names the text of its one button, which runs `action`.
    message(kind, button, action) {
      load();
      shown.message = { kind, button };
      messageAction = action;
      $("message").dataset.kind = kind;
      $("message").hidden = false;
      $("loading").hidden = true;
      fill();
      $("message-button").focus({ preventScroll: true });
    },
    hideMessage() {
      shown.message = null;
      $("message").hidden = true;
      delete $("message").dataset.kind;
    },
    messageShown: () => (shown.message ? shown.message.kind : null),
    // A banner over the top of the game, with a button or, without one, gone after `seconds`
    // or a tap.
    banner(kind, button, action, seconds) {
      load();
      clearTimeout(bannerTimer);
      shown.banner = { kind, button };
      bannerAction = action;
      $("banner").dataset.kind = kind;
      $("banner").hidden = false;
      fill();
      if (seconds) bannerTimer = setTimeout(hideBanner, seconds * 1000);
    },
    hideBanner,
    bannerShown: () => (shown.banner ? shown.banner.kind : null),
    english: ENGLISH,
  };
})();
