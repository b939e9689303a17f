// The page around the game: passes ?args= as the command line, keeps /data in IndexedDB
// (written only by the tab that owns the save, see save_owner.js, and also as the page hides),
// fetches the atlases the menu does not need once it shows, stops the page from scrolling,
// zooming or selecting under the finger, asks for fullscreen and portrait on the first touch,
// and registers the service worker that lets the game start offline.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  // Milliseconds since navigation of each step of start-up, for the tests and the figures.
  const marks = (window.updraftMarks = {});
  let saving = false, saveAgain = false;
  window.updraftSaves = 0; // saves copied to IndexedDB

  const owner = window.updraftSaveOwner;

  // Ownership is settled before the save is read, so a tab that takes over reads what the
  // tab it took over from stored last.
  function mountSave() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("save");
    owner.claim(() => {
      FS.syncfs(true, (err) => {
        if (err) console.error("updraft: could not read the save:", err);
        removeRunDependency("save");
      });
    });
  }
  owner.onLost(() => Module._updraft_hold && Module._updraft_hold(1));

  // One copy to IndexedDB at a time; a save during a copy starts another after it. Only the
  // owner copies: another tab's save stays in its own memory.
  function persist() {
    if (!owner.owns()) return;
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
      }
    });
  }

  let laterAsked = false;
  async function fetchLater() {
    if (laterAsked) return;
    laterAsked = true;
    try {
      const list = await (await fetch("later.json")).json();
      await Promise.all(list.map(async (file) => {
        const response = await fetch(file.url);
        if (!response.ok) throw new Error(file.url + ": " + response.status);
        const bytes = new Uint8Array(await response.arrayBuffer());
        FS.writeFile(file.path, bytes);
      }));
      marks.later = performance.now();
      Module._updraft_atlases_arrived();
    } catch (err) {
      console.error("updraft: could not fetch the level pictures:", err);
      laterAsked = false;
    }
  }

  // The clock saves once a second; a page that is hidden or left saves at once, since a phone
  // may discard a hidden page before that second comes.
  function saveNow() {
    if (owner.owns() && Module._updraft_save_now && marks.runtime) Module._updraft_save_now();
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saveNow();
  });
  window.addEventListener("pagehide", saveNow);

  function firstFrame() {
    marks.firstFrame = performance.now();
    // Held from its first picture, which the notice covers, so the menu still shows under it.
    if (!owner.owns()) Module._updraft_hold(1);
    owner.refresh();
    fetchLater();
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch((err) => console.warn("updraft:", err));
    }
  }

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

  const args = (params.get("args") || "").split(/\s+/).filter(Boolean);
  if (params.get("input")) args.push("--input", "/input.txt");
  window.Module = {
    canvas,
    arguments: args,
    preRun: [mountSave, fetchInput],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    updraftFirstFrame: firstFrame,
    updraftFetchLater: fetchLater,
    updraftPersist: persist,
    onRuntimeInitialized: () => (marks.runtime = performance.now()),
  };
})();
