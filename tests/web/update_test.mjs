// A returning player meets a new version: two builds that differ, served one after the other
// from one address. The page running the old build is offered the new one at the menu, takes
// it with one tap, and keeps the coins it had.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { phoneContext, report, SITE, startBrowser, waitForFirstFrame, waitForFrames } from "./browser.mjs";

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const SCRIPT = fs.readFileSync(path.join(ROOT, "tests/web/collect_coins.input"), "utf8");
const SCRIPT_URL = "input=" + encodeURIComponent("data:text/plain," + encodeURIComponent(SCRIPT));

let session, work, served;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), "updraft-update-"));
  served = path.join(work, "served");
  fs.cpSync(SITE, served, { recursive: true });
  // The second build: the same game with a page that says which build it is.
  const page = path.join(work, "page");
  fs.cpSync(path.join(ROOT, "src/web/page"), page, { recursive: true });
  const index = path.join(page, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8")
    .replace("<head>", '<head>\n<meta name="updraft-build" content="second">'));
  execFileSync("python3", [path.join(ROOT, "tools/web_site.py"), "--build", path.dirname(SITE),
    "--assets", path.join(ROOT, "assets"), "--page", page, "--out", path.join(work, "second")],
    { stdio: "pipe" });
  session = await startBrowser(0, served);
});
after(async () => {
  if (session) await session.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const build = (page) => page.evaluate(() => {
  const meta = document.querySelector('meta[name="updraft-build"]');
  return meta ? meta.content : "first";
});
const savedCoins = (page) => page.evaluate(() =>
  Number(/global\.monedas\s*=\s*"?([0-9.]+)/.exec(FS.readFile("/data/data.ini", { encoding: "utf8" }))[1]));

test("a new version is offered at the menu, and taking it keeps the coins", async () => {
  const context = await phoneContext(session.browser);
  const page = await context.newPage();
  await page.goto(`${session.origin}?${SCRIPT_URL}&args=--frames+600`);
  await waitForFrames(page, 600);
  await page.evaluate(async () => {
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await page.waitForFunction(() => window.updraftSaves > 0);
  await page.waitForTimeout(300);
  const coins = await savedCoins(page);
  assert.ok(coins > 0, "the flight saved coins");

  fs.rmSync(served, { recursive: true });
  fs.cpSync(path.join(work, "second"), served, { recursive: true });

  // The player comes back, on level select: the first build starts from its cache, hears of
  // the second and keeps quiet until the menu shows.
  await page.goto(`${session.origin}?args=--scene+room_seleccion_nivel`);
  await waitForFirstFrame(page);
  assert.equal(await build(page), "first");
  await page.waitForFunction(() => window.updraftMarks.updateReady, null, { timeout: 30000 });
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => document.getElementById("banner").hidden), true,
    "no offer away from the menu");
  await page.goBack(); // the back gesture: to the menu
  await page.waitForFunction(() => {
    const banner = document.getElementById("banner");
    return !banner.hidden && banner.dataset.kind === "update";
  }, null, { timeout: 30000 });
  assert.equal((await report(page)).scene, "room_menu");
  assert.equal(await build(page), "first", "the running build stays whole until the reload");
  assert.equal(await page.evaluate(() => document.getElementById("banner-button").textContent), "Reload");

  await Promise.all([page.waitForEvent("load"), page.tap("#banner-button")]);
  await waitForFirstFrame(page);
  assert.equal(await build(page), "second");
  assert.equal((await report(page)).globals.monedas, coins);
  const keys = await page.evaluate(() => caches.keys());
  assert.equal(keys.length, 1, "the first build's cache is gone");
  await context.close();
});
