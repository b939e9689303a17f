// One tab owns the save. Every tab of the game (and the installed app) shares one IndexedDB, so
// two that both wrote would each put back their own coins over the other's. The owner holds a
// Web Lock for as long as it lives; any other tab reads the save but never writes it, holds its
// game and shows the notice (index.html) with a button that takes the save over: it marks the
// tab and reloads it, and the reloaded page steals the lock before it reads the save, so it
// starts from what the owner stored last. The tab it was stolen from learns it from the lock
// and shows the notice in turn. Without Web Locks every tab owns the save, as it used to.
"use strict";

window.updraftSaveOwner = (function () {
  const LOCK = "updraft-save";
  const TAKE_OVER = "updraft-take-over"; // in sessionStorage, which a reload keeps
  // A reload's new page may ask before the page it replaces has let go of the lock.
  const WAIT_FOR_RELEASE_MS = 1000;
  let owns = false;
  let texts = null; // save_notice.json, once fetched
  const listeners = [];

  function takingOver() {
    try {
      const marked = sessionStorage.getItem(TAKE_OVER) === "1";
      sessionStorage.removeItem(TAKE_OVER);
      return marked;
    } catch (err) {
      return false;
    }
  }

  function lose() {
    owns = false;
    for (const listener of listeners) listener();
    showNotice();
  }

  // Calls done() once this page knows whether it owns the save.
  function claim(done) {
    if (!navigator.locks) {
      owns = true;
      done();
      return;
    }
    const options = {};
    let timer = 0;
    if (takingOver()) {
      options.steal = true;
    } else if (typeof AbortController === "function") {
      const abort = new AbortController();
      options.signal = abort.signal;
      timer = setTimeout(() => abort.abort(), WAIT_FOR_RELEASE_MS);
    }
    navigator.locks.request(LOCK, options, () => {
      clearTimeout(timer);
      owns = true;
      if (window.updraftMarks) updraftMarks.ownsSave = performance.now();
      done();
      return new Promise(() => {}); // held until the page goes, or another tab takes it
    }).catch((err) => {
      const decided = owns;
      if (!decided && err.name !== "AbortError") {
        // Locks refused outright (an opaque origin): no other tab can hold one either.
        owns = true;
        done();
        return;
      }
      // Either the wait ran out (another tab owns the save) or a tab that took over stole it.
      lose();
      if (!decided) done();
    });
  }

  function fill() {
    const notice = document.getElementById("save-notice");
    if (!texts || notice.hidden) return;
    const entry = updraftLanguage(texts);
    notice.lang = entry.codes[0];
    notice.dir = entry.dir || "ltr";
    document.getElementById("save-notice-text").textContent = entry.text;
    document.getElementById("save-notice-button").textContent = entry.button;
  }

  function showNotice() {
    const notice = document.getElementById("save-notice");
    notice.hidden = false;
    fill();
    document.getElementById("save-notice-button").focus({ preventScroll: true });
    if (!texts) {
      fetch("save_notice.json")
        .then((r) => (r.ok ? r.json() : Promise.reject(new Error("save_notice.json: " + r.status))))
        .then((table) => {
          texts = table;
          fill();
        })
        .catch((err) => console.warn("updraft: the notice stays in English:", err));
    }
  }

  // The game listens for keys on the whole window and keeps them from the page; the notice's
  // keys stay with the notice, so Enter and Space press its button.
  for (const type of ["keydown", "keypress", "keyup"]) {
    document.getElementById("save-notice").addEventListener(type, (e) => e.stopPropagation());
  }

  document.getElementById("save-notice-button").addEventListener("click", () => {
    try {
      sessionStorage.setItem(TAKE_OVER, "1");
    } catch (err) {
      console.warn("updraft: cannot take the save over in this tab:", err);
      return;
    }
    location.reload();
  });

  return {
    claim,
    owns: () => owns,
    // Called when a tab that took over stole the save from this one.
    onLost: (listener) => listeners.push(listener),
    // The game has started: its language is known now.
    refresh: fill,
  };
})();
