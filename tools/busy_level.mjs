// Level 129, the busiest planned course, flown in the browser build by its committed flight:
// shared by tools/web_figures.mjs, which writes the figures, and tools/web_draws.mjs, which
// compares builds.
import fs from "node:fs";
import { phoneContext, report, waitForFrames, waitForScene } from "../tests/web/browser.mjs";

const ARGS = "--scene room_nivel_129 --set nivel=129";
const FLIGHT = "tests/fixtures/levels/flights/nivel_129_seed_1.input";
export const BUSY = { args: ARGS, flight: FLIGHT };
export const SLOWDOWN = 4; // a phone's processor, as against this machine's

export const inputParam = (text) =>
  "input=" + encodeURIComponent("data:text/plain," + encodeURIComponent(text));
export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The level open at a device pixel ratio, five seconds in, once the atlases of the screens to
// come have been decoded. `init` runs in the page before its own code.
export async function openBusyLevel(browser, origin, scale, init) {
  const context = await phoneContext(browser, scale);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const query = `${inputParam(fs.readFileSync(FLIGHT, "utf8"))}&args=${encodeURIComponent(ARGS)}`;
  await page.goto(`${origin}?${query}`);
  await waitForScene(page, "room_nivel_129");
  await waitForFrames(page, 300);
  return { context, page };
}

// Frames presented a second over five seconds, the game's work a frame over them and the live
// entities at their end, with the page's processor slowed `slowdown` times (Chromium's own
// throttling, as its tools emulate a phone).
export async function flyBusyLevel(browser, origin, scale, slowdown = 1) {
  const { context, page } = await openBusyLevel(browser, origin, scale);
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  }
  await page.evaluate(() => UTF8ToString(Module._updraft_frame_work()));
  const seconds = 5;
  const presented = await page.evaluate(async (seconds) => {
    let frames = 0;
    const end = performance.now() + seconds * 1000;
    await new Promise((done) => {
      const tick = () => (++frames, performance.now() < end ? requestAnimationFrame(tick) : done());
      requestAnimationFrame(tick);
    });
    return frames;
  }, seconds);
  const work = JSON.parse(await page.evaluate(() => UTF8ToString(Module._updraft_frame_work())));
  const live = (await report(page)).entities;
  const entities = Object.values(live).reduce((a, b) => a + b, 0);
  await context.close();
  return { fps: presented / seconds, work, entities };
}
