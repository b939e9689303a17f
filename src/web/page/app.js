// The page around the game: passes ?args= as the command line, keeps /data in IndexedDB
// (written only by the tab that owns the save, see save_owner.js, and also as the page hides)
// and asks the browser to keep it, fetches the atlases the menu does not need once it shows
// (later_atlases.js), turns the back gesture into the game's back key, shows
// loading and failure (notices.js), stops the page from scrolling, zooming or selecting under
// the finger, asks for fullscreen and portrait on the first touch, and registers the service
// worker that lets the game start offline and brings new versions (updates.js).
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const notices = window.updraftNotices;
  // Milliseconds since navigation of each step of start-up, for the tests and the figures.
  const marks = (window.updraftMarks = {});
  let saving = false, saveAgain = false;
  let storable = true; // false where the browser has no IndexedDB for the page (private mode)
  const whenStored = []; // called once no copy to IndexedDB is on its way
  window.updraftSaves = 0; // saves copied to IndexedDB

  const owner = window.updraftSaveOwner;
  const running = () => !!marks.runtime && !marks.failed;

  // Reasons to hold the game (another tab owns the save, a message covers it, the phone is
  // sideways); it plays only when there are none.
  const holds = new Set();
  function hold(reason, on) {
    if (on) holds.add(reason);
    else holds.delete(reason);
    if (marks.firstFrame && running()) Module._updraft_hold(holds.size > 0 ? 1 : 0);
  }

  // Ownership is settled before the save is read, so a tab that takes over reads what the
  // tab it took over from stored last.
  function mountSave() {
    FS.mkdir("/data");
    if (!window.indexedDB) {
      storable = false;
      return;
    }
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("save");
    owner.claim(() => {
      FS.syncfs(true, (err) => {
        if (err) {
          console.error("updraft: could not read the save:", err);
          storable = false;
        }
        removeRunDependency("save");
      });
    });
  }
  owner.onLost(() => hold("owner", true));

  // One copy to IndexedDB at a time; a save during a copy starts another after it. Only the
  // owner copies: another tab's save stays in its own memory.
  function persist() {
    if (!owner.owns() || !storable) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (err) => {
      saving = false;
      if (err) console.error("updraft: the save was not stored; the last one is kept:", err);
      else window.updraftSaves++;
      if (saveAgain) {
        saveAgain = false;
        persist();
      } else {
        while (whenStored.length) whenStored.shift()();
      }
    });
  }

  // The clock saves once a second; a page that is hidden or left saves at once, since a phone
  // may discard a hidden page before that second comes.
  function saveNow() {
    if (owner.owns() && running()) Module._updraft_save_now();
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saveNow();
  });
  window.addEventListener("pagehide", saveNow);

  // Reloads once the save is in IndexedDB, so the new page starts from it.
  function reloadSaved() {
    saveNow();
    if (saving) whenStored.push(() => location.reload());
    else location.reload();
  }

  // The back gesture (a phone's back, the browser's back button) goes to the game as its back
  // key rather than away from the page: an entry of the page's own stays on top of the history
  // while the game runs. The browser lets back skip an entry the player never touched the page
  // under, and the player touches the game all the time.
  let backHeld = false, ended = false;
  function holdBack() {
    if (backHeld || ended) return;
    history.pushState({ updraftBack: true }, "");
    backHeld = true;
  }
  window.addEventListener("popstate", () => {
    if (!backHeld || (history.state && history.state.updraftBack)) return;
    backHeld = false;
    if (!running() || ended) return;
    Module._updraft_back();
    holdBack();
  });

  // Back on the menu ends the game, as it quits the app on a phone. The page says so, with the
  // way to play again, and lets the next back leave.
  function gameEnded() {
    ended = true;
    if (backHeld) {
      backHeld = false;
      history.back();
    }
    notices.message("ended", "play_again", () => location.reload());
  }

  // The code could not load, or stopped: a message with a reload button over the last picture.
  // The game's own errors say that it stopped; a file or code that never came, that it could
  // not be loaded.
  function failed(what, stopped = !!marks.firstFrame) {
    if (marks.failed) return;
    marks.failed = performance.now();
    console.error("updraft: the game stopped:", what);
    notices.message(stopped ? "crashed" : "load_failed", "reload", () => location.reload());
  }
  // A script of the page that did not load, or an uncaught error before the game runs; once it
  // runs, a trap in its code.
  window.addEventListener("error", (event) => {
    const resource = event.target && event.target !== window && event.target.tagName === "SCRIPT";
    if (resource || !marks.firstFrame || event.error instanceof WebAssembly.RuntimeError) {
      failed(resource ? event.target.src : event.message);
    }
  }, true);
  // The code's download failing rejects a promise nobody waits on.
  window.addEventListener("unhandledrejection", (event) => {
    if (!marks.firstFrame) failed(String(event.reason));
  });

  // The graphics context can be lost (the phone reclaimed the GPU, a driver reset). The game is
  // held under a message; when the context comes back, the page reloads from the save, since
  // the game's textures went with the old context.
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault(); // without it the browser never restores the context
    marks.contextLost = performance.now();
    hold("message", true);
    saveNow();
    notices.message("lost", "reload", reloadSaved);
  });
  canvas.addEventListener("webglcontextrestored", reloadSaved);

  // Asked once the game shows; the browser may keep the save through a shortage of space. A
  // refusal is said once, and the game plays on.
  function keepSaveSafe() {
    if (!storable) {
      notices.banner("no_storage", null, null, 10);
      return;
    }
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => {
        marks.persisted = kept;
        if (kept) return;
        try {
          if (localStorage.getItem("updraft-storage-told")) return;
          localStorage.setItem("updraft-storage-told", "1");
        } catch (err) {
          // said on every visit, then
        }
        notices.banner("storage", null, null, 10);
      })
      .catch((err) => console.warn("updraft: no persistent storage:", err));
  }

  function firstFrame() {
    marks.firstFrame = performance.now();
    notices.loading(false);
    // Held from its first picture, which the notice covers, so the menu still shows under it.
    if (storable && !owner.owns()) holds.add("owner");
    if (holds.size) Module._updraft_hold(1);
    owner.refresh();
    notices.refresh();
    holdBack();
    updraftLaterAtlases.start(reloadSaved);
    keepSaveSafe();
    updraftUpdates.start(() => running() && Module._updraft_on_menu() === 1, reloadSaved);
  }

  // A phone held sideways shows the hint to turn it (index.html) and holds the game.
  const sideways = matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 540px)");
  hold("sideways", sideways.matches);
  sideways.addEventListener("change", () => hold("sideways", sideways.matches));

  // Fullscreen and portrait where the browser allows, which it does only on a user gesture.
  function onFirstTouch(event) {
    if (event.pointerType !== "touch") return;
    window.removeEventListener("pointerdown", onFirstTouch);
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("portrait"))
        .catch(() => {});
    }
  }
  window.addEventListener("pointerdown", onFirstTouch);

  // The art is drawn for the game's screen at up to twice its pixels. A finer canvas only
  // costs a phone fill rate, so the game (SDL sizes the canvas by the pixel ratio) sees a ratio
  // no higher than that density needs in this viewport. The screen is the engine's
  // (src/runtime/screen.h): a native test holds these two numbers to it.
  const SCREEN_WIDTH = 480, SCREEN_HEIGHT = 800;
  const ratio = Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio") ||
    Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (ratio && ratio.get) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get() {
        const fit = Math.min(innerWidth / SCREEN_WIDTH, innerHeight / SCREEN_HEIGHT);
        return Math.min(ratio.get.call(window), Math.max(1, 2 / fit));
      },
    });
  }
  // SDL sizes the canvas as the window resizes; the safe area can change without that (the
  // browser's bars, a notch's inset settling), so a change of the canvas's own box tells it too.
  if (window.ResizeObserver) {
    new ResizeObserver(() => window.dispatchEvent(new Event("resize"))).observe(canvas);
  }
  for (const type of ["touchmove", "gesturestart", "dblclick", "contextmenu", "selectstart"]) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // ?input=<address>: a finger script played over the real finger, as --input on the desktop.
  function fetchInput() {
    const url = params.get("input");
    if (!url) return;
    addRunDependency("input");
    fetch(url)
      .then((r) => (r.ok ? r.text() : Promise.reject(new Error(url + ": " + r.status))))
      .then((text) => FS.writeFile("/input.txt", text))
      .catch((err) => console.error("updraft: no input script:", err))
      .finally(() => removeRunDependency("input"));
  }

  // The first download's progress, as the file packager tells it: "... (done/total)".
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m && Number(m[2]) > 0) notices.progress(Number(m[1]) / Number(m[2]));
  }

  const args = (params.get("args") || "").split(/\s+/).filter(Boolean);
  if (params.get("input")) args.push("--input", "/input.txt");
  window.Module = {
    canvas,
    arguments: args,
    preRun: [mountSave, fetchInput],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus,
    onAbort: failed,
    updraftFirstFrame: firstFrame,
    updraftNeedLater: () => updraftLaterAtlases.needed(reloadSaved),
    updraftHasLater: () => updraftLaterAtlases.arrived(),
    updraftEnded: gameEnded,
    updraftFailed: (what) => failed(what, true),
    updraftPersist: persist,
    onRuntimeInitialized: () => (marks.runtime = performance.now()),
  };
})();
