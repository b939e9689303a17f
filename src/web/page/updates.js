// New versions without a mixed session. The service worker (sw.js) of a new build installs
// beside the running one and waits; the page offers "a new version is ready" with a reload
// button, but only while the menu shows, so no flight is cut short. The button lets the new
// worker take over, and the page reloads once it has (the save is stored first). Until then
// every file still comes from the running build's cache. A page left open checks for a new
// version each time it is shown again.
"use strict";

window.updraftUpdates = (function () {
  const POLL_MS = 500; // how often a waiting update looks for the menu

  // `onMenu()` says whether the menu shows; `reload()` stores the save and reloads.
  function start(onMenu, reload) {
    if (!("serviceWorker" in navigator)) return;
    let waiting = null, timer = 0, reloading = false;

    function offerAtMenu() {
      clearTimeout(timer);
      if (!waiting) return;
      const free = onMenu() && !updraftNotices.messageShown();
      const offered = updraftNotices.bannerShown() === "update";
      if (free && !offered) {
        updraftNotices.banner("update", "reload", () => waiting.postMessage("take-over"));
      } else if (!free && offered) {
        updraftNotices.hideBanner();
      }
      timer = setTimeout(offerAtMenu, POLL_MS);
    }

    function offer(worker) {
      waiting = worker;
      if (window.updraftMarks) updraftMarks.updateReady = performance.now();
      offerAtMenu();
    }

    // The first worker of a visit takes the page at once, with nothing to replace; only a
    // worker that takes over from another reloads the page.
    let controlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (!controlled) {
        controlled = true;
        return;
      }
      if (reloading) return;
      reloading = true;
      reload();
    });

    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then((registration) => {
      const watch = (worker) => {
        worker.addEventListener("statechange", () => {
          if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
        });
      };
      if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
      if (registration.installing) watch(registration.installing);
      registration.addEventListener("updatefound", () => watch(registration.installing));
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "visible") registration.update().catch(() => {});
      });
    }).catch((err) => console.warn("updraft:", err));
  }

  return { start };
})();
