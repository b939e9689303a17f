// The save in the browser with more than one page of the game in one profile: only the page
// that owns it writes, another shows the notice and can take the save over, and a page that is
// hidden stores every coin it holds at once.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  SITE, allowHiding, phoneContext, report, setHidden, startBrowser, waitForFirstFrame, waitForFrames,
} from "./browser.mjs";

const HERE = path.dirname(new URL(import.meta.url).pathname);
const SCRIPT = fs.readFileSync(path.join(HERE, "collect_coins.input"), "utf8");
const SCRIPT_URL = "input=" + encodeURIComponent("data:text/plain," + encodeURIComponent(SCRIPT));
const NOTICE = "#save-notice";
const BUTTON = "#save-notice-button";

let session;
before(async () => (session = await startBrowser()));
after(async () => session && (await session.close()));

async function newContext(options = {}) {
  const context = await phoneContext(session.browser, undefined, options);
  await allowHiding(context);
  return context;
}

async function open(context, query = "") {
  const page = await context.newPage();
  await page.goto(session.origin + query);
  await waitForFirstFrame(page);
  return page;
}

// The coins in the page's copy of the save file (what it last saved, stored or not).
function fileCoins(page) {
  return page.evaluate(() => {
    const text = FS.analyzePath("/data/data.ini").exists ? FS.readFile("/data/data.ini", { encoding: "utf8" }) : "";
    const found = /global\.monedas\s*=\s*"?([0-9.]+)/.exec(text);
    return found ? Number(found[1]) : 0;
  });
}

// The coins in IndexedDB's copy of the save, which the next page starts from.
function storedCoins(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/data.ini");
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        const text = get.result ? new TextDecoder().decode(get.result.contents) : "";
        const found = /global\.monedas\s*=\s*"?([0-9.]+)/.exec(text);
        resolve(found ? Number(found[1]) : 0);
      };
    };
  }));
}

async function waitUntilStored(page, coins, timeout = 5000) {
  const end = Date.now() + timeout;
  let stored;
  while ((stored = await storedCoins(page)) !== coins && Date.now() < end) await page.waitForTimeout(50);
  assert.equal(stored, coins, "the coins IndexedDB holds");
}

// Takes the save over from the notice, by touch, and waits for the page to start again.
async function takeOver(page) {
  await Promise.all([page.waitForEvent("load"), page.tap(BUTTON)]);
  await waitForFirstFrame(page);
}

test("a page in the background never writes over the coins another page earned", async () => {
  const context = await newContext();
  const back = await open(context);
  await setHidden(back, true);

  const front = await open(context, `?${SCRIPT_URL}&args=--frames+600`);
  // The page opened first owns the save until this one takes it over.
  if (await front.isVisible(BUTTON)) await takeOver(front);
  await waitForFrames(front, 600);
  const earned = await fileCoins(front);
  assert.ok(earned > 0, "the flight saved coins");
  await waitUntilStored(front, earned);

  // Shown again, the page that was in the background plays on its old copy for a while.
  await back.bringToFront();
  await setHidden(back, false);
  await back.waitForTimeout(1500);

  const next = await open(context);
  assert.equal((await report(next)).globals.monedas, earned);
  await context.close();
});

test("a second page shows the notice, and taking over reads the save afresh", async () => {
  const context = await newContext({ locale: "de-DE" });
  const first = await open(context, `?${SCRIPT_URL}&args=--frames+600`);
  assert.equal(await first.isVisible(NOTICE), false, "the first page owns the save");
  // The game shows Japanese on a German browser.
  const second = await open(context, "?args=--set+language=10");

  // In the game's language, a real button, readable and within reach.
  await second.waitForSelector(NOTICE, { state: "visible" });
  const japanese = JSON.parse(fs.readFileSync(path.join(SITE, "save_notice.json"), "utf8"))[9];
  await second.waitForFunction((text) => document.getElementById("save-notice-text").textContent === text,
    japanese.text);
  assert.equal(await second.textContent(BUTTON), japanese.button);
  assert.equal(await second.getAttribute(NOTICE, "lang"), "ja");
  const look = await second.evaluate(() => {
    const button = document.getElementById("save-notice-button");
    const box = button.getBoundingClientRect();
    button.blur();
    button.focus();
    return {
      tag: button.tagName, focused: document.activeElement === button,
      text: parseFloat(getComputedStyle(document.getElementById("save-notice-text")).fontSize),
      box: [box.left, box.top, box.right, box.bottom], height: box.height,
    };
  });
  assert.equal(look.tag, "BUTTON");
  assert.ok(look.focused, "the button takes focus");
  assert.ok(look.text >= 16, `text at ${look.text} px`);
  assert.ok(look.height >= 44, `a button ${look.height} px high`);
  assert.ok(look.box[0] >= 0 && look.box[1] >= 0 && look.box[2] <= 390 && look.box[3] <= 844,
    "the button is on the screen");
  // Held under the notice: its game does not play on.
  const held = (await report(second)).frames;
  await second.waitForTimeout(500);
  assert.equal((await report(second)).frames, held);

  await waitForFrames(first, 600);
  const earned = await fileCoins(first);
  assert.ok(earned > 0, "the first page saved coins");
  await waitUntilStored(first, earned);
  assert.equal((await report(second)).globals.monedas, 0, "the second page read the save before them");

  await takeOver(second);
  assert.equal((await report(second)).globals.monedas, earned);
  assert.equal(await second.isVisible(NOTICE), false);
  // The page it was taken from lets go: the notice, and no saving even as it hides.
  await first.waitForSelector(NOTICE, { state: "visible" });
  const saves = await first.evaluate(() => window.updraftSaves);
  await setHidden(first, true);
  await first.waitForTimeout(1000);
  assert.equal(await first.evaluate(() => window.updraftSaves), saves);
  await context.close();
});

test("a page reloaded or opened again in its tab still owns the save", async () => {
  const context = await newContext();
  const page = await open(context);
  await page.reload();
  await waitForFirstFrame(page);
  await page.goto(session.origin + "?args=--frames+120");
  await waitForFirstFrame(page);
  assert.equal(await page.isVisible(NOTICE), false);
  await page.waitForFunction(() => window.updraftSaves > 0);
  await context.close();
});

test("hiding the page stores every coin in hand", async () => {
  const context = await newContext();
  const page = await open(context, `?${SCRIPT_URL}`);
  await waitForFrames(page, 150);
  // Right after a coin the clock has not saved yet: hide the page then, in one go.
  const inHand = await page.evaluate(async () => {
    const coins = () => JSON.parse(UTF8ToString(Module._updraft_report())).globals.monedas;
    const saved = () => {
      if (!FS.analyzePath("/data/data.ini").exists) return 0;
      const found = /global\.monedas\s*=\s*"?([0-9.]+)/.exec(FS.readFile("/data/data.ini", { encoding: "utf8" }));
      return found ? Number(found[1]) : 0;
    };
    const end = Date.now() + 20000;
    while (!(coins() > saved())) {
      if (Date.now() > end) throw new Error("no coin came by");
      await new Promise((r) => setTimeout(r, 5));
    }
    window.setPageHidden(true);
    return coins();
  });
  // A phone may discard the hidden page now: what IndexedDB holds is all that is left.
  await waitUntilStored(page, inHand);
  const next = await open(context);
  assert.equal((await report(next)).globals.monedas, inHand);
  await context.close();
});
