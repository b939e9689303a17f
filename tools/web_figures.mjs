// Measures the browser build in headless Chromium at a phone's size and writes the figures
// into docs/WEB.md and README.md between their web-figures markers, with the two screenshots
// docs/screenshots/web_menu.png and web_flight.png. Run by scripts/web_figures.sh.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {
  cssPoint, phoneContext, SITE, startBrowser, waitForFirstFrame, waitForFrames,
} from "../tests/web/browser.mjs";
import { BUSY, flyBusyLevel, inputParam, median, SLOWDOWN } from "./busy_level.mjs";

const NATIVE = process.env.UPDRAFT_NATIVE || "build/updraft";
// The screenshot is level 6.
const SHOT = "--scene room_nivel_006 --set nivel=6";
const flight = (n) => inputParam(fs.readFileSync(`tests/fixtures/levels/flights/nivel_${n}_seed_1.input`, "utf8"));
const RUNS = 3;

const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(SITE, file)), { level: 9 }).length;
const mb = (bytes) => (bytes / 1e6).toFixed(3) + " MB"; // 1 MB = 10^6 bytes

// Navigation to the first frame, to the first tap the menu takes, and what crossed the
// network before the first frame (headers and gzip bodies), on a first visit.
async function firstVisit(browser, origin) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(origin);
  await waitForFirstFrame(page);
  const firstFrame = await page.evaluate(() => window.updraftMarks.firstFrame);
  const transfer = await page.evaluate((before) => {
    const nav = performance.getEntriesByType("navigation")[0].transferSize;
    return performance.getEntriesByType("resource")
      .filter((e) => e.startTime < before).reduce((sum, e) => sum + e.transferSize, nav);
  }, firstFrame);
  // Taps the play button about once a frame until the menu has gone: the time is that of the
  // tap it took.
  let tappable = null;
  const play = cssPoint(240, 470);
  while (tappable === null) {
    const at = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(play.x, play.y);
    await page.waitForTimeout(16);
    if ((await page.evaluate(() => Module._updraft_on_menu())) === 0) tappable = at;
  }
  await context.close();
  return { firstFrame, tappable, transfer };
}

// The throttled level, at pixel ratios 1 and 3 in turn RUNS times, since a 5 s run under
// throttling follows the machine's load: for each ratio the run of median game work, with the
// range of the game work over the runs.
async function slowLevels(browser, origin) {
  const runs = { 1: [], 3: [] };
  for (let i = 0; i < RUNS; i++) {
    for (const scale of [1, 3]) runs[scale].push(await flyBusyLevel(browser, origin, scale, SLOWDOWN));
  }
  const pick = (list) => {
    const sorted = [...list].sort((a, b) => a.work.mean_ms - b.work.mean_ms);
    const range = `${sorted[0].work.mean_ms.toFixed(2)}–${sorted[sorted.length - 1].work.mean_ms.toFixed(2)}`;
    return { ...sorted[Math.floor(sorted.length / 2)], range };
  };
  return { slow1: pick(runs[1]), slow3: pick(runs[3]) };
}

// The desktop build on the same level and finger, in a window under Xvfb with OpenGL.
function desktopLevel() {
  const args = ["-a", NATIVE, ...BUSY.args.split(" "), "--input", BUSY.flight, "--frames", "900"];
  const out = execFileSync("xvfb-run", args, {
    encoding: "utf8",
    env: { ...process.env, SDL_AUDIODRIVER: "dummy" },
    stdio: ["ignore", "pipe", "ignore"],
  });
  const m = /presented (\d+) frames in ([0-9.]+) s/.exec(out);
  if (!m) throw new Error("the desktop build did not say how many frames it presented");
  return { seconds: Number(m[2]), fps: Number(m[1]) / Number(m[2]) };
}

async function screenshots(browser, origin) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(origin);
  await waitForFirstFrame(page);
  await waitForFrames(page, 90);
  await page.screenshot({ path: "docs/screenshots/web_menu.png" });
  await page.goto(`${origin}?${flight("006")}&args=${encodeURIComponent(SHOT)}`);
  await waitForFrames(page, 800);
  await page.screenshot({ path: "docs/screenshots/web_flight.png" });
  await context.close();
}

function replaceBetweenMarkers(file, text) {
  const begin = "<!-- web-figures -->", end = "<!-- /web-figures -->";
  const doc = fs.readFileSync(file, "utf8");
  const a = doc.indexOf(begin), b = doc.indexOf(end);
  if (a < 0 || b < a) throw new Error(`${file}: no web-figures markers`);
  fs.writeFileSync(file, doc.slice(0, a + begin.length) + "\n" + text + doc.slice(b));
}

const session = await startBrowser(8091);
try {
  const visits = [];
  for (let i = 0; i < RUNS; i++) visits.push(await firstVisit(session.browser, session.origin));
  const busy = await flyBusyLevel(session.browser, session.origin, 3);
  const busy1 = await flyBusyLevel(session.browser, session.origin, 1);
  const { slow1, slow3 } = await slowLevels(session.browser, session.origin);
  const desktop = desktopLevel();
  await screenshots(session.browser, session.origin);
  const load = os.loadavg()[0];
  const code = gz("updraft.wasm") + gz("updraft.js");
  const transfer = median(visits.map((v) => v.transfer));
  const first = visits.map((v) => v.firstFrame.toFixed(0)).join(", ");
  const tap = visits.map((v) => v.tappable.toFixed(0)).join(", ");
  const table = `| Figure | Measured | Goal |
|---|---|---|
| wasm + js, gzip | ${mb(code)} (wasm ${mb(gz("updraft.wasm"))}, js ${mb(gz("updraft.js"))}) | ≤ 1.0 MB |
| First visit, transferred before the menu shows | ${mb(transfer)} | ≤ 2.5 MB |
| Navigation to first frame (${RUNS} runs, localhost) | ${first} ms | ≤ 1000 ms |
| Navigation to the first tap the menu takes | ${tap} ms | ≤ 600 ms |
| Busy level (level 129 in flight, ${busy.entities} live entities), headless Chromium | ${busy.fps.toFixed(1)} fps; game work ${busy.work.mean_ms.toFixed(2)} ms a frame on average, ${busy.work.max_ms.toFixed(1)} ms at most | 60 fps |
| The same at pixel ratio 1 (one canvas pixel per CSS pixel) | ${busy1.fps.toFixed(1)} fps; game work ${busy1.work.mean_ms.toFixed(2)} ms on average | |
| The same, processor slowed ${SLOWDOWN}x, pixel ratio 1 (the median of ${RUNS} runs) | ${slow1.fps.toFixed(1)} fps; game work ${slow1.work.mean_ms.toFixed(2)} ms a frame on average (runs ${slow1.range}), ${slow1.work.max_ms.toFixed(1)} ms at most | 60 fps; ≤ 3 ms |
| The same, processor slowed ${SLOWDOWN}x, pixel ratio 3 (the median of ${RUNS} runs) | ${slow3.fps.toFixed(1)} fps; game work ${slow3.work.mean_ms.toFixed(2)} ms a frame on average (runs ${slow3.range}), ${slow3.work.max_ms.toFixed(1)} ms at most | ≤ 3 ms |
| The same level, desktop build (OpenGL under Xvfb) | ${desktop.fps.toFixed(1)} fps (over ${desktop.seconds.toFixed(1)} s) | 60 fps |

Measured by \`bash scripts/web_figures.sh\` on ${new Date().toISOString().slice(0, 10)}, the machine's load ${load.toFixed(1)} on ${os.cpus().length} cores.
`;
  replaceBetweenMarkers("docs/WEB.md", table);
  replaceBetweenMarkers("README.md", table);
  console.log(table);
} finally {
  await session.close();
}
