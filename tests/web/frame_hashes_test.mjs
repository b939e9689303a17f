// The browser build's simulation against the native one at every frame, not only at the end:
// a replay recorded on a phone must replay on the desktop, and a transient difference (one
// sine rounded otherwise for a frame) is a replay that may part on another flight. The page
// also checks the committed table of the simulation's maths to the bit.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { phoneContext, startBrowser, waitForFirstFrame } from "./browser.mjs";

const HERE = path.dirname(new URL(import.meta.url).pathname);
const FIXTURES = path.join(HERE, "..", "fixtures");
const FLIGHTS = path.join(FIXTURES, "levels", "flights");
const KEY_FLIGHTS = path.join(FIXTURES, "levels", "keys");
const NATIVE = process.env.UPDRAFT_NATIVE || "build/updraft";

let session, page;
before(async () => {
  session = await startBrowser();
  page = await (await phoneContext(session.browser)).newPage();
  await page.goto(session.origin);
  await waitForFirstFrame(page);
});
after(async () => session && (await session.close()));

// A level flown with plane 1 and no coins, by a script of touches (or keys, or a pad).
function flight(level, seed, frames, script, by = "") {
  const scene = `room_nivel_${String(level).padStart(3, "0")}`;
  return {
    name: `level ${level}, seed ${seed}${by}`,
    args: ["--scene", scene, "--set", `nivel=${level}`, "--set", "monedas=0", "--set", "avion=1",
      "--seed", String(seed), "--frames", String(frames), "--hash-every-frame", "--input"],
    script,
  };
}

const FLIGHTS_FLOWN = [
  // A finger that goes down and swerves: the craft's first turn, where the hosts once parted.
  flight(1, 5, 300, "10 press 240 700\n20 move 120 640\n"),
  flight(1, 2, 2000, fs.readFileSync(path.join(FLIGHTS, "nivel_001_seed_2.input"), "utf8")),
  flight(52, 1, 2400, fs.readFileSync(path.join(FLIGHTS, "nivel_052_seed_1.input"), "utf8")),
  // A boss fight (the boss aims its shots at the craft) flown by level 4's course until shot down.
  flight(5, 1, 600, fs.readFileSync(path.join(FLIGHTS, "nivel_004_seed_1.input"), "utf8")),
  // The first course by held keys, and by a pad's stick in whole steps.
  flight(1, 1, 1900, fs.readFileSync(path.join(KEY_FLIGHTS, "nivel_001_seed_1.input"), "utf8"),
    " by the keys"),
  flight(1, 1, 1900, fs.readFileSync(path.join(KEY_FLIGHTS, "nivel_001_seed_1_pad.input"), "utf8"),
    " by a pad"),
];

function nativeReport(args, script) {
  const file = path.join(fs.mkdtempSync("/tmp/updraft-frames-"), "flight.input");
  fs.writeFileSync(file, script);
  try {
    return JSON.parse(execFileSync(NATIVE, ["--headless", ...args, file],
      { encoding: "utf8", maxBuffer: 64 << 20 }));
  } finally {
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
}

function pageReport(args, script) {
  return page.evaluate(({ args, script }) => {
    FS.writeFile("/tmp/flight.input", script);
    const lines = [...args, "/tmp/flight.input"].join("\n");
    return JSON.parse(UTF8ToString(Module.ccall("updraft_headless", "number", ["string"], [lines])));
  }, { args, script });
}

test("the page computes the committed table of the simulation's maths to the bit", async () => {
  const table = fs.readFileSync(path.join(FIXTURES, "sim_math_bits.txt"), "utf8");
  const disagreements = await page.evaluate((table) =>
    UTF8ToString(Module.ccall("updraft_sim_math_disagreements", "number", ["string"], [table])), table);
  assert.equal(disagreements, "");
  // And the check can fail: one bit off in the table is reported.
  const wrong = table.replace(/= ([0-9a-f]{15})([0-9a-f])/, (_, head, last) =>
    `= ${head}${((parseInt(last, 16) + 1) % 16).toString(16)}`);
  const reported = await page.evaluate((table) =>
    UTF8ToString(Module.ccall("updraft_sim_math_disagreements", "number", ["string"], [table])), wrong);
  assert.match(reported, /^line \d+: \w+ gave [0-9a-f]{16}, not [0-9a-f]{16}\n$/);
});

for (const { name, args, script } of FLIGHTS_FLOWN) {
  test(`${name}: the page's state hash is the native one at every frame`, async () => {
    const native = nativeReport(args, script);
    const web = await pageReport(args, script);
    assert.equal(web.error, undefined, web.error);
    assert.equal(native.frame_hashes.length, native.frames);
    const first = web.frame_hashes.findIndex((h, i) => h !== native.frame_hashes[i]);
    assert.equal(first, -1, `the hashes part at frame ${first + 1}: ${web.frame_hashes[first]} ` +
      `in the page, ${native.frame_hashes[first]} native`);
    assert.deepEqual(web, native);
  });
}
