// Drives the browser build in Debian's Chromium through playwright-core, as a phone would see
// it: 390 x 844 CSS pixels at a device pixel ratio of 3, with touch. Shared by the browser
// test and the figures script.
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { serve } from "../../scripts/web_serve.mjs";

// playwright-core is installed outside the checkout (scripts/web_deps.sh), which names it here.
if (!process.env.UPDRAFT_NODE_MODULES) {
  throw new Error("UPDRAFT_NODE_MODULES must name playwright-core's node_modules; run scripts/test_web.sh");
}
const require = createRequire(path.resolve(process.env.UPDRAFT_NODE_MODULES, "..", "x.js"));
const { chromium } = require("playwright-core");

export const SITE = path.resolve(process.env.UPDRAFT_WEB_SITE || "build-web/site");
export const PHONE = { width: 390, height: 844, scale: 3 };

function chromiumPath() {
  if (process.env.UPDRAFT_CHROMIUM) return process.env.UPDRAFT_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no Chromium on PATH; set UPDRAFT_CHROMIUM");
}

// Port 0 takes any free port, so that runs side by side (or another server) never collide.
export async function startBrowser(port = 0, root = SITE) {
  const server = await serve(root, port);
  port = server.address().port;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  return {
    browser,
    origin: `http://127.0.0.1:${port}/`,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

export function phoneContext(browser, scale = PHONE.scale, options = {}) {
  return browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: scale,
    hasTouch: true,
    isMobile: true,
    ...options,
  });
}

// Lets the test hide and show the page as switching tabs would (headless Chromium keeps every
// page visible): setPageHidden(hidden) overrides the page's visibility and announces the change.
export function allowHiding(context) {
  return context.addInitScript(() => {
    window.setPageHidden = (hidden) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState", {
        configurable: true, get: () => (hidden ? "hidden" : "visible"),
      });
      document.dispatchEvent(new Event("visibilitychange"));
    };
  });
}

export function setHidden(page, hidden) {
  return page.evaluate((hidden) => window.setPageHidden(hidden), hidden);
}

// A point of the 480 x 800 screen in CSS pixels of the page, through the same letterbox.
export function cssPoint(x, y) {
  const s = Math.min(PHONE.width / 480, PHONE.height / 800);
  return { x: (PHONE.width - 480 * s) / 2 + x * s, y: (PHONE.height - 800 * s) / 2 + y * s };
}

export async function report(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._updraft_report())));
}

export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.updraftMarks && window.updraftMarks.firstFrame, null, {
    timeout,
  });
}

// Waits until the live report, once the game is running, satisfies a condition on one value.
function waitForReport(page, condition, arg, timeout) {
  return page.waitForFunction(
    ([condition, arg]) => {
      // The module's exports exist before its code has loaded: ask only once a frame is up.
      if (!window.updraftMarks || !window.updraftMarks.firstFrame) return false;
      const r = JSON.parse(UTF8ToString(Module._updraft_report()));
      return !!r && new Function("r", "arg", "return " + condition)(r, arg);
    },
    [condition, arg], { timeout });
}

export function waitForScene(page, scene, timeout = 15000) {
  return waitForReport(page, "r.scene === arg", scene, timeout);
}

export function waitForFrames(page, frames, timeout = 30000) {
  return waitForReport(page, "r.frames >= arg", frames, timeout);
}

// Taps a screen point until the report satisfies `done` (a screen may not take taps at once,
// and may answer one only after an animation, so each tap is given time before the next).
export async function tapUntil(page, x, y, done, what, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const p = cssPoint(x, y);
    await page.touchscreen.tap(p.x, p.y);
    for (let waited = 0; waited < 1500; waited += 100) {
      await page.waitForTimeout(100);
      if (done(await report(page))) return;
    }
  }
  throw new Error(`taps at (${x}, ${y}) never ${what}`);
}

export function tapUntilLeaving(page, scene, x, y) {
  return tapUntil(page, x, y, (r) => r.scene !== scene, `left ${scene}`);
}

// The page's pixels (device pixels) of a rectangle given in screen units, as RGBA bytes.
export async function screenPixels(page, x, y, w, h) {
  const png = (await page.screenshot()).toString("base64");
  const a = cssPoint(x, y), b = cssPoint(x + w, y + h);
  const box = [a.x, a.y, b.x - a.x, b.y - a.y].map((v) => Math.round(v * PHONE.scale));
  const data = await page.evaluate(async ({ png, box }) => {
    const blob = await (await fetch("data:image/png;base64," + png)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    return Array.from(g.getImageData(box[0], box[1], box[2], box[3]).data);
  }, { png, box });
  return data;
}

// How many pixels of an RGBA run lie within `tolerance` of a colour on every channel.
export function countNear(pixels, [r, g, b], tolerance = 40) {
  let n = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    if (Math.abs(pixels[i] - r) <= tolerance && Math.abs(pixels[i + 1] - g) <= tolerance &&
        Math.abs(pixels[i + 2] - b) <= tolerance) n++;
  }
  return n;
}

// Where a scene point shows on the portrait screen, for the level's turned camera.
export function levelToScreen(camera, x, y) {
  return { x: y - (camera.T + 160), y: camera.L + 640 - x };
}
