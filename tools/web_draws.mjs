// Compares browser builds on level 129's committed flight, as tools/web_figures.mjs flies it:
// per build, the WebGL draw calls of one frame with the texture each one samples, then, under
// the processor slowed 4 times, the frames presented a second and the game's work a frame at
// pixel ratios 1 and 3, the builds taking turns run after run. Writes nothing into the tree.
// Usage: node tools/web_draws.mjs SITE... (folders as scripts/web.sh builds into build-web/site)
// with UPDRAFT_NODE_MODULES set as for scripts/test_web.sh; UPDRAFT_RUNS runs (5).
import os from "node:os";
import { startBrowser } from "../tests/web/browser.mjs";
import { flyBusyLevel, median, openBusyLevel, SLOWDOWN } from "./busy_level.mjs";

const RUNS = Number(process.env.UPDRAFT_RUNS || 5);

// Before the page's own code: WebGL's calls are wrapped so that each draw call records the
// size of the texture it samples, and each animation frame starts a new list.
function countCalls() {
  const P = WebGLRenderingContext.prototype;
  const sizes = new WeakMap();
  let bound = null, calls = [];
  window.updraftDraws = { frames: [] };
  const bind = P.bindTexture;
  P.bindTexture = function (target, texture) { bound = texture; return bind.call(this, target, texture); };
  const image = P.texImage2D;
  P.texImage2D = function (...a) {
    if (bound && a.length >= 8) sizes.set(bound, `${a[3]}x${a[4]}`);
    else if (bound && a[5] && a[5].width) sizes.set(bound, `${a[5].width}x${a[5].height}`);
    return image.apply(this, a);
  };
  for (const name of ["drawArrays", "drawElements"]) {
    const draw = P[name];
    P[name] = function (...a) {
      calls.push(bound ? sizes.get(bound) || "?" : "none");
      return draw.apply(this, a);
    };
  }
  const frame = () => {
    if (calls.length) window.updraftDraws.frames.push(calls);
    calls = [];
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// The draw calls of the frames from five seconds in, as counted and as the first of them lists.
async function drawCalls(browser, origin) {
  const { context, page } = await openBusyLevel(browser, origin, 1, countCalls);
  await page.evaluate(() => (window.updraftDraws.frames = []));
  await page.waitForTimeout(1000);
  const frames = await page.evaluate(() => window.updraftDraws.frames);
  await context.close();
  return { counts: frames.map((f) => f.length), first: frames[Math.floor(frames.length / 2)] };
}

// Runs of one texture in a row, as "size ×n".
const runsOf = (list) => {
  const out = [];
  for (const t of list) {
    if (out.length && out[out.length - 1][0] === t) out[out.length - 1][1]++;
    else out.push([t, 1]);
  }
  return out.map(([t, n]) => (n > 1 ? `${t} ×${n}` : t)).join(", ");
};

const sites = process.argv.slice(2);
if (!sites.length) throw new Error("usage: node tools/web_draws.mjs SITE...");
const sessions = [];
for (const site of sites) sessions.push(await startBrowser(0, site));
try {
  for (const [i, s] of sessions.entries()) {
    const d = await drawCalls(s.browser, s.origin);
    console.log(`${sites[i]}: ${median(d.counts)} draw calls a frame (median of ${d.counts.length})`);
    console.log(`  ${runsOf(d.first)}`);
  }
  const runs = sessions.map(() => ({ 1: [], 3: [] }));
  for (let r = 0; r < RUNS; r++) {
    for (const scale of [1, 3]) {
      for (const [i, s] of sessions.entries()) runs[i][scale].push(await flyBusyLevel(s.browser, s.origin, scale, SLOWDOWN));
    }
  }
  console.log(`load ${os.loadavg()[0].toFixed(2)}; ${RUNS} runs each, the CPU slowed ${SLOWDOWN}x`);
  for (const [i] of sessions.entries()) {
    for (const scale of [1, 3]) {
      const list = runs[i][scale];
      const ms = list.map((x) => x.work.mean_ms), fps = list.map((x) => x.fps);
      console.log(`${sites[i]} ratio ${scale}: ${median(fps).toFixed(1)} fps, ` +
        `${median(ms).toFixed(2)} ms (${Math.min(...ms).toFixed(2)}–${Math.max(...ms).toFixed(2)})`);
    }
  }
} finally {
  for (const s of sessions) await s.close();
}
