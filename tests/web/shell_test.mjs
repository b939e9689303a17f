// The page around the game on a phone: the back gesture, keeping the save, loading and its
// failures, a lost graphics context, the atlases after the menu's, a phone held sideways.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  phoneContext, report, startBrowser, tapUntilLeaving, waitForFirstFrame, waitForScene,
} from "./browser.mjs";

let session;
before(async () => (session = await startBrowser()));
after(async () => session && (await session.close()));

const shown = (page, id) => page.evaluate((id) => {
  const box = document.getElementById(id);
  return box.hidden || getComputedStyle(box).display === "none" ? null : box.dataset.kind || "shown";
}, id);
const waitShown = (page, id, kind) => page.waitForFunction(([id, kind]) => {
  const box = document.getElementById(id);
  return !box.hidden && box.dataset.kind === kind;
}, [id, kind], { timeout: 15000 });
const textOf = (page, id) => page.evaluate((id) => document.getElementById(id).textContent, id);

test("the back gesture is the game's back key, and back on the menu ends the game", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await tapUntilLeaving(page, "room_menu", 240, 470);
  assert.equal((await report(page)).scene, "room_seleccion_nivel");

  await page.goBack();
  await waitForScene(page, "room_menu");
  assert.equal(page.url(), session.origin, "back stayed on the page");
  assert.equal(await shown(page, "message"), null, "the game goes on");

  await page.goBack();
  await waitShown(page, "message", "ended");
  assert.equal((await report(page)).ended, true);
  assert.equal(page.url(), session.origin);
  assert.equal(await textOf(page, "message-button"), "Play again");
  // The next back leaves the page, as it would leave the app.
  await page.waitForFunction(() => history.state === null);

  await Promise.all([page.waitForEvent("load"), page.click("#message-button")]);
  await waitForFirstFrame(page);
  assert.equal((await report(page)).ended, false, "play again starts the game anew");
  await context.close();
});

test("a save the browser will not keep is said once, and the game plays on", async () => {
  const cases = [
    { what: "persistence refused", persist: false, banner: "storage" },
    { what: "persistence granted", persist: true, banner: null },
    // As in a private window of some browsers.
    { what: "no IndexedDB", persist: true, noIndexedDB: true, banner: "no_storage" },
  ];
  for (const c of cases) {
    const context = await phoneContext(session.browser);
    await context.addInitScript((c) => {
      navigator.storage.persisted = async () => false;
      navigator.storage.persist = async () => c.persist;
      if (c.noIndexedDB) Object.defineProperty(window, "indexedDB", { value: undefined });
    }, c);
    const page = await context.newPage();
    await page.goto(session.origin);
    await waitForFirstFrame(page);
    if (c.banner) {
      await waitShown(page, "banner", c.banner);
      assert.ok((await textOf(page, "banner-text")).length > 10, `${c.what}: the banner has its text`);
    } else {
      await page.waitForFunction(() => window.updraftMarks.persisted === true);
      assert.equal(await shown(page, "banner"), null, `${c.what}: nothing to say`);
    }
    const frames = (await report(page)).frames;
    await page.waitForFunction((frames) => // the game plays on
      JSON.parse(UTF8ToString(Module._updraft_report())).frames > frames + 10, frames);
    if (c.noIndexedDB) assert.equal(await page.evaluate(() => window.updraftSaves), 0);
    if (c.banner === "storage") {
      await page.reload();
      await waitForFirstFrame(page);
      await page.waitForFunction(() => window.updraftMarks.persisted === false);
      assert.equal(await shown(page, "banner"), null, "said once, not on every visit");
    }
    await context.close();
  }
});

test("code that fails to load shows a message with a reload button, which starts the game", async () => {
  for (const file of ["updraft.wasm", "updraft.js", "menu.data"]) {
    const context = await phoneContext(session.browser, undefined, { serviceWorkers: "block" });
    const page = await context.newPage();
    await page.route("**/" + file, (route) => route.abort("internetdisconnected"));
    await page.goto(session.origin);
    await waitShown(page, "message", "load_failed");
    assert.equal(await shown(page, "loading"), null, `${file}: the loading bar gave way`);
    assert.equal(await textOf(page, "message-button"), "Reload");
    await page.unroute("**/" + file);
    await page.click("#message-button");
    await waitForFirstFrame(page);
    assert.equal(await shown(page, "message"), null);
    await context.close();
  }
});

test("the game stopping on an error shows its message", async () => {
  const context = await phoneContext(session.browser, undefined, { serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(`${session.origin}?args=--no-such-option`);
  await waitShown(page, "message", "crashed");
  assert.equal(await textOf(page, "message-text"), "The game stopped on an error.");
  assert.equal(await shown(page, "loading"), null);
  await context.close();
});

test("the loading bar shows from navigation until the first frame", async () => {
  const context = await phoneContext(session.browser, undefined, { serviceWorkers: "block" });
  const page = await context.newPage();
  let release;
  const held = new Promise((r) => (release = r));
  await page.route("**/updraft.wasm", async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(session.origin, { waitUntil: "domcontentloaded" });
  assert.equal(await shown(page, "loading"), "shown");
  release();
  await waitForFirstFrame(page);
  assert.equal(await shown(page, "loading"), null);
  await context.close();
});

test("a lost graphics context shows its message; restored, the game comes back with its save", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.updraftSaves > 0);
  const clock = await page.evaluate(() => {
    const gl = Module.canvas.getContext("webgl2") || Module.canvas.getContext("webgl");
    window.loseContext = gl.getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
    return JSON.parse(UTF8ToString(Module._updraft_report())).globals.tiempo_sec;
  });
  await waitShown(page, "message", "lost");
  const frames = (await report(page)).frames;
  await page.waitForTimeout(300);
  assert.ok((await report(page)).frames <= frames + 1, "the game is held while the context is lost");

  await Promise.all([page.waitForEvent("load"), page.evaluate(() => window.loseContext.restoreContext())]);
  await waitForFirstFrame(page);
  const state = await report(page);
  assert.equal(state.scene, "room_menu");
  assert.ok(state.globals.tiempo_sec >= clock, "the new page started from the save");
  assert.equal(await shown(page, "message"), null);
  await context.close();
});

test("an atlas that fails to arrive once is fetched again", async () => {
  const context = await phoneContext(session.browser, undefined, { serviceWorkers: "block" });
  const page = await context.newPage();
  let asked = 0;
  await page.route("**/assets/sprites/atlas_level.png", (route) =>
    ++asked === 1 ? route.abort("internetdisconnected") : route.continue());
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.updraftMarks.later, null, { timeout: 15000 });
  assert.equal(asked, 2, "asked again after the failure");
  assert.equal(await page.evaluate(() => window.updraftMarks.laterFailures), 1);
  await context.close();
});

test("a screen that needs an atlas that will not come says so, and goes on once it comes", async () => {
  const context = await phoneContext(session.browser, undefined, { serviceWorkers: "block" });
  const page = await context.newPage();
  // The network is gone for the level's atlases; the level is the first screen, so it waits.
  await page.route("**/assets/sprites/*.png", (route) => route.abort("internetdisconnected"));
  await page.goto(`${session.origin}?args=--scene+room_nivel_001+--set+nivel=1`);
  await page.waitForFunction(() => window.updraftMarks.laterFailures >= 1);
  assert.equal(await shown(page, "loading"), "shown", "the screen shows that it is loading");
  await waitShown(page, "message", "load_failed"); // after the retries' waits
  await page.unroute("**/assets/sprites/*.png");
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
  await waitForFirstFrame(page);
  assert.equal(await shown(page, "message"), null, "the message goes once the atlases arrive");
  assert.equal(await shown(page, "loading"), null);
  assert.equal((await report(page)).scene, "room_nivel_001");
  await context.close();
});

test("the game and the banner keep clear of the notch and the rounded corners", async () => {
  const context = await phoneContext(session.browser);
  await context.addInitScript(() => {
    navigator.storage.persisted = navigator.storage.persist = async () => false;
  });
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await page.waitForFunction(() => Module.canvas.getBoundingClientRect().top === 47);
  // The canvas's pixels follow its box, so the letterbox inside it keeps the screen's shape.
  await page.waitForFunction(() => Math.abs(Module.canvas.height / Module.canvas.width - 763 / 390) < 0.01);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { top: r.top, height: r.height };
  });
  assert.deepEqual(box, { top: 47, height: 844 - 47 - 34 });
  await waitShown(page, "banner", "storage");
  const text = await page.evaluate(() => document.getElementById("banner-text").getBoundingClientRect().top);
  assert.ok(text >= 47, `the banner's text starts below the notch (${text})`);
  await context.close();
});

test("held sideways, the page asks to turn the phone (in the game's language) and holds the game", async () => {
  const context = await phoneContext(session.browser, undefined, { locale: "de-DE" });
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.setViewportSize({ width: 844, height: 390 });
  assert.equal(await shown(page, "turn"), "shown");
  assert.equal((await report(page)).globals.language, 4, "the game speaks German");
  await page.waitForFunction(() => document.getElementById("turn").lang === "de");
  assert.equal(await textOf(page, "turn-text"), "Halte dein Handy zum Spielen aufrecht.");
  await page.waitForTimeout(200);
  const frames = (await report(page)).frames;
  await page.waitForTimeout(400);
  assert.ok((await report(page)).frames <= frames + 1, "held while sideways");
  await page.setViewportSize({ width: 390, height: 844 });
  assert.equal(await shown(page, "turn"), null);
  await page.waitForFunction((frames) =>
    JSON.parse(UTF8ToString(Module._updraft_report())).frames > frames + 10, frames);
  await context.close();
});
