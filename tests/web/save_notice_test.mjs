// The notice of a tab that does not own the save has a text and a button for each of the game's
// languages, in the game's order: the page picks the entry by the game's language index.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const read = (file) => fs.readFileSync(path.join(ROOT, file), "utf8");

test("the notice speaks every language of the game, in its order", () => {
  const names = read("assets/i18n/labels.tsv").trim().split("\n").slice(1)
    .map((line) => line.split("\t")[1]);
  const list = /kLanguageCodes[^{]*\{([^}]*)\}/.exec(read("src/i18n/languages.h"))[1];
  const codes = [...list.matchAll(/"([a-z]+)"/g)].map((m) => m[1]);
  const table = JSON.parse(read("src/web/page/save_notice.json"));
  assert.equal(names.length, codes.length, "the label table has a row for each language");
  assert.deepEqual(table.map((entry) => entry.language), names);
  assert.deepEqual(table.map((entry) => entry.codes[0]), codes);
  const aliases = table.flatMap((entry) => entry.codes);
  assert.equal(new Set(aliases).size, aliases.length, "each browser language picks one entry");
  for (const entry of table) {
    assert.ok(entry.text.trim() && entry.button.trim(), `${entry.language} has its text and button`);
    assert.ok(!entry.dir || entry.dir === "rtl", `${entry.language}: dir is rtl or left out`);
  }
});
