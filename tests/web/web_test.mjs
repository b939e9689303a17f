// The browser build in real Chromium at a phone's size, played by touch: the screens from the
// menu to level 1 with their pictures, pausing (out of focus, and a level's own pause), the save across a reload, starting offline,
// the same state hash as the native headless run for one script and seed, and a window's
// recording replayed on the page as it replays headless.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  countNear, cssPoint, levelToScreen, phoneContext, report, screenPixels, startBrowser, tapUntil, tapUntilLeaving,
  waitForFirstFrame, waitForFrames, waitForScene,
} from "./browser.mjs";

const HERE = path.dirname(new URL(import.meta.url).pathname);
const SCRIPT = path.join(HERE, "collect_coins.input");
// That flight recorded in a window with a seed, a global set and coins saved before.
const RECORDING = path.join(HERE, "replay.input");
const NATIVE = process.env.UPDRAFT_NATIVE || "build/updraft";
const PLAY_GREEN = [55, 190, 90]; // the menu's play button
const CRAFT_RED = [232, 69, 69]; // the first craft's body

let session;
before(async () => (session = await startBrowser()));
after(async () => session && (await session.close()));

// The script goes in the address itself, so the page fetches it like any input.
const inputUrl = (file) => "input=" +
  encodeURIComponent("data:text/plain," + encodeURIComponent(fs.readFileSync(file, "utf8")));
const SCRIPT_URL = inputUrl(SCRIPT);

function nativeReport(args) {
  return JSON.parse(execFileSync(NATIVE, ["--headless", ...args], { encoding: "utf8" }));
}

test("menu, level select, plane select, overlay and level 1 by touch", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  assert.equal((await report(page)).scene, "room_menu");
  // The first download holds every atlas the menu draws: the rest is fetched only after it shows.
  const marks = await page.evaluate(() => window.updraftMarks);
  assert.ok(!(marks.later < marks.firstFrame), "the menu waited for the later atlases");
  // Left of the play button's white arrow, inside its green disc.
  const button = await screenPixels(page, 175, 460, 20, 20);
  assert.ok(countNear(button, PLAY_GREEN) > button.length / 4 / 2, "the play button is drawn");
  // The menu places the banner every frame; the page hears of its place only as it changes.
  await waitForFrames(page, 30);
  const moves = await page.evaluate(() =>
    updraftServices.calls.filter((c) => c.call === "move_banner").map((c) => c.args.join()));
  assert.ok(moves.length > 0, "the page never heard where the banner is");
  assert.ok(moves.every((m, i) => i === 0 || m !== moves[i - 1]), `one place handed on twice: ${moves}`);

  await tapUntilLeaving(page, "room_menu", 240, 470);
  assert.equal((await report(page)).scene, "room_seleccion_nivel");
  await tapUntilLeaving(page, "room_seleccion_nivel", 64, 230);
  assert.equal((await report(page)).scene, "room_seleccion_avion");
  // The plane panel opens the tap-to-start overlay over plane selection.
  await tapUntil(page, 66, 258, (r) => r.entities.obj_tocar_para_empezar, "opened the overlay");
  await tapUntilLeaving(page, "room_seleccion_avion", 240, 400);
  await waitForScene(page, "room_nivel_001");
  await page.waitForTimeout(500);

  const state = await report(page);
  assert.ok(state.player, "the craft is in the level");
  const at = levelToScreen(state.camera, state.player.x, state.player.y);
  const craft = await screenPixels(page, at.x - 30, at.y - 30, 60, 60);
  assert.ok(countNear(craft, CRAFT_RED) > 40, `the craft is drawn near (${at.x}, ${at.y})`);
  await context.close();
});

// Enter, pressed until each screen is left: the first press shows the focus, the next presses
// the focused button, tile, panel and then the tap-to-start overlay.
test("menu, level select, plane select, overlay and level 1 by the keyboard", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  for (const scene of ["room_menu", "room_seleccion_nivel", "room_seleccion_avion"]) {
    const end = Date.now() + 15000;
    while ((await report(page)).scene === scene) {
      assert.ok(Date.now() < end, `Enter never left ${scene}`);
      await page.keyboard.press("Enter");
      await page.waitForTimeout(300);
    }
  }
  await waitForScene(page, "room_nivel_001");
  // In the level, D held moves the craft across the screen.
  const before = (await report(page)).player;
  await page.keyboard.down("d");
  await page.waitForTimeout(400);
  await page.keyboard.up("d");
  const moved = (await report(page)).player;
  assert.equal(moved.guia, 1);
  assert.ok(moved.y > before.y + 20, `the craft moved from y ${before.y} to ${moved.y}`);
  await context.close();
});

test("the more-games button opens its page in a new tab", async () => {
  const context = await phoneContext(session.browser);
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (...args) => window.opened.push(args);
  });
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  const opened = () => page.evaluate(() => window.opened.length > 0);
  for (let i = 0; i < 30 && !(await opened()); i++) {
    const c = cssPoint(180, 680);
    await page.touchscreen.tap(c.x, c.y);
    await page.waitForTimeout(200);
  }
  assert.deepEqual(await page.evaluate(() => window.opened[0]),
    ["https://example.com/store/android/another-game", "_blank", "noopener"]);
  await context.close();
});

test("the game pauses while the page is out of focus", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  const before = (await report(page)).frames;
  await page.waitForTimeout(600);
  assert.ok((await report(page)).frames - before <= 1, "no logic frames while away");
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  await page.waitForTimeout(600);
  assert.ok((await report(page)).frames - before >= 10, "the game goes on when it returns");
  await context.close();
});

test("coins collected survive a reload", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(`${session.origin}?${SCRIPT_URL}&args=--frames+600`);
  await waitForFrames(page, 600);
  const coins = (await report(page)).globals.monedas;
  assert.ok(coins > 0, "the flight collected coins");
  // The game saves once a second; the last save before the stop is what a reload must find.
  await page.waitForFunction(() => window.updraftSaves > 0);
  await page.waitForTimeout(300);
  const saved = await page.evaluate(() =>
    Number(/global\.monedas\s*=\s*"?([0-9.]+)/.exec(FS.readFile("/data/data.ini", { encoding: "utf8" }))[1]));
  assert.ok(saved > 0 && saved <= coins, `saved ${saved} of ${coins} coins`);
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  assert.equal((await report(page)).globals.monedas, saved);
  await context.close();
});

test("a save that IndexedDB refuses leaves the last one stored", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.updraftSaves > 0);
  // Right after a save is stored, in one go: note it, then make every later write fail.
  const stored = await page.evaluate(async () => {
    const count = window.updraftSaves;
    while (window.updraftSaves === count) await new Promise((r) => setTimeout(r, 5));
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("the disk is full", "QuotaExceededError");
    };
    return FS.readFile("/data/data.ini", { encoding: "utf8" });
  });
  const clock = (text) => Number(/global\.tiempo_sec\s*=\s*"?([0-9.]+)/.exec(text)[1]);
  await page.waitForTimeout(2500); // the game saves once a second
  assert.ok(errors.some((e) => e.includes("the last one is kept")), "the failure is reported");
  assert.notEqual(clock(await page.evaluate(() => FS.readFile("/data/data.ini", { encoding: "utf8" }))),
    clock(stored), "the game went on saving");
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal((await report(page)).globals.tiempo_sec, clock(stored));
  await context.close();
});

test("after one visit the game starts offline", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // Installed means every file of the build is in the cache.
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await context.setOffline(true);
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal((await report(page)).scene, "room_menu");
  assert.ok(await page.evaluate(() => caches.match("assets/sprites/atlas_level.png")),
    "the level atlases are cached too");
  await context.close();
});

test("one script and seed give the native headless run's state hash", async () => {
  const args = ["--seed", "7", "--frames", "600", "--input"];
  const native = nativeReport([...args, SCRIPT]);
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
  const text = fs.readFileSync(SCRIPT, "utf8");
  const web = JSON.parse(await page.evaluate(({ text, args }) => {
    FS.writeFile("/tmp/script.input", text);
    const lines = [...args, "/tmp/script.input"].join("\n");
    return UTF8ToString(Module.ccall("updraft_headless", "number", ["string"], [lines]));
  }, { text, args }));
  assert.equal(web.hash, native.hash);
  assert.deepEqual(web, native);

  // The live page, played by the same script, reaches the same state.
  await page.goto(`${session.origin}?${SCRIPT_URL}&args=--seed+7+--frames+600`);
  await waitForFrames(page, 600);
  assert.equal((await report(page)).hash, native.hash);
  await context.close();
});

test("a recording replays on the live page as it does headless", async () => {
  const native = nativeReport(["--input", RECORDING]);
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  // No arguments: the seed, the global, the saved coins and the frames all come from the notes.
  await page.goto(`${session.origin}?${inputUrl(RECORDING)}`);
  await waitForFrames(page, native.frames);
  await page.waitForTimeout(300);
  const web = await report(page);
  assert.equal(web.frames, native.frames, "the replay stops where the recording did");
  assert.equal(web.globals.musica, 0);
  assert.equal(web.hash, native.hash);
  await context.close();
});

test("a level pauses by its corner button and the keys, and its frames stand still", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(`${session.origin}?args=--scene+room_nivel_001+--set+nivel=1`);
  await waitForScene(page, "room_nivel_001");
  await waitForFrames(page, 30);
  await tapUntil(page, 436, 44, (r) => r.paused, "paused by the corner button");
  const before = (await report(page)).frames;
  await page.waitForTimeout(600);
  assert.equal((await report(page)).frames, before, "no frame of the level while paused");
  // The panel's resume button shows over the level's frozen picture.
  const resume = await screenPixels(page, 200, 400, 16, 16);
  assert.ok(countNear(resume, PLAY_GREEN) > resume.length / 4 / 2, "the pause panel is drawn");
  await page.keyboard.press("p");
  await page.waitForTimeout(600);
  const resumed = await report(page);
  assert.ok(!resumed.paused && resumed.frames - before >= 10, "P resumes the level");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  assert.ok((await report(page)).paused, "Escape pauses it");
  assert.equal((await report(page)).scene, "room_nivel_001");
  await context.close();
});
