// The page's own texts (the notice of a tab that does not own the save, and the page's other
// messages) have an entry for each of the game's languages, in the game's order: the page picks
// the entry by the game's language index.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const read = (file) => fs.readFileSync(path.join(ROOT, file), "utf8");

const TABLES = [
  { file: "src/web/page/save_notice.json", keys: ["text", "button"] },
  { file: "src/web/page/page_text.json",
    keys: ["loading", "ended", "play_again", "storage", "no_storage", "load_failed", "crashed",
      "lost", "reload", "update", "turn"] },
];

test("the page's texts speak every language of the game, in its order", () => {
  const names = read("assets/i18n/labels.tsv").trim().split("\n").slice(1)
    .map((line) => line.split("\t")[1]);
  const list = /kLanguageCodes[^{]*\{([^}]*)\}/.exec(read("src/i18n/languages.h"))[1];
  const codes = [...list.matchAll(/"([a-z]+)"/g)].map((m) => m[1]);
  assert.equal(names.length, codes.length, "the label table has a row for each language");
  for (const { file, keys } of TABLES) {
    const table = JSON.parse(read(file));
    assert.deepEqual(table.map((entry) => entry.language), names, file);
    assert.deepEqual(table.map((entry) => entry.codes[0]), codes, file);
    const aliases = table.flatMap((entry) => entry.codes);
    assert.equal(new Set(aliases).size, aliases.length, `${file}: each browser language picks one entry`);
    for (const entry of table) {
      for (const key of keys) assert.ok(entry[key] && entry[key].trim(), `${file}: ${entry.language} has its ${key}`);
      const known = ["language", "codes", "dir", ...keys];
      assert.deepEqual(Object.keys(entry).filter((k) => !known.includes(k)), [], `${file}: ${entry.language}`);
      assert.ok(!entry.dir || entry.dir === "rtl", `${entry.language}: dir is rtl or left out`);
    }
  }
});

test("the page's English, used before its texts arrive, is the table's", () => {
  const ids = ["message", "banner", "turn", "loading", "message-text", "message-button",
    "banner-text", "banner-button", "turn-text", "loading-bar"];
  const element = () => ({ addEventListener() {}, dataset: {}, style: { setProperty() {} },
    classList: { add() {} }, setAttribute() {}, focus() {} });
  const elements = Object.fromEntries(ids.map((id) => [id, element()]));
  const window = {};
  vm.runInNewContext(read("src/web/page/notices.js"),
    { window, document: { getElementById: (id) => elements[id] } });
  const english = JSON.parse(read("src/web/page/page_text.json"))[0];
  assert.deepEqual(JSON.parse(JSON.stringify(window.updraftNotices.english)), english);
});
