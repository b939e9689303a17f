// The atlases after the menu's (later.json), fetched once the menu shows. A file that fails is
// asked again after a wait that doubles up to half a minute (and at once when the network comes
// back, or when a screen starts to wait for it); those that arrived are kept. A screen that
// waits shows the loading bar, and once it has waited through several failures, that the game
// could not be loaded; both go once the host has what the screen needs.
"use strict";

window.updraftLaterAtlases = (function () {
  const RETRY_MAX_MS = 30000, FAILURES_SHOWN = 3;
  const notices = window.updraftNotices;
  let list = null, busy = false, failures = 0, timer = 0, waiting = false, reload = null;
  const arrived = new Set();

  async function fetchAll() {
    const marks = window.updraftMarks;
    if (busy || marks.later) return;
    busy = true;
    clearTimeout(timer);
    try {
      if (!list) {
        const r = await fetch("later.json");
        if (!r.ok) throw new Error("later.json: " + r.status);
        list = await r.json();
      }
      await Promise.all(list.filter((file) => !arrived.has(file.path)).map(async (file) => {
        const response = await fetch(file.url);
        if (!response.ok) throw new Error(file.url + ": " + response.status);
        FS.writeFile(file.path, new Uint8Array(await response.arrayBuffer()));
        arrived.add(file.path);
      }));
      marks.later = performance.now();
      Module._updraft_atlases_arrived();
    } catch (err) {
      console.error("updraft: could not fetch the level pictures:", err);
      marks.laterFailures = ++failures;
      timer = setTimeout(fetchAll, Math.min(RETRY_MAX_MS, 1000 * 2 ** (failures - 1)));
      if (waiting && failures >= FAILURES_SHOWN && !notices.messageShown()) {
        notices.message("load_failed", "reload", reload);
      }
    } finally {
      busy = false;
    }
  }
  window.addEventListener("online", fetchAll);

  return {
    // Starts fetching; `reloadSaved` is the failure message's button.
    start(reloadSaved) {
      reload = reloadSaved;
      fetchAll();
    },
    // The host: a screen waits for atlases that have not arrived.
    needed(reloadSaved) {
      reload = reloadSaved;
      waiting = true;
      notices.loading(true);
      fetchAll();
    },
    // The host: the screen has the atlases it waited for (others may still be on their way).
    arrived() {
      waiting = false;
      notices.loading(false);
      if (notices.messageShown() === "load_failed") notices.hideMessage();
    },
  };
})();
