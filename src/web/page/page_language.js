// The language of the page's own texts: the game's language index (1 to 22) when it runs, else
// the saved one, else the browser's. Each table of texts (save_notice.json, page_text.json)
// has one entry per language of the game, in the game's order.
"use strict";

window.updraftLanguage = function (table) {
  const game = window.Module && Module._updraft_language && window.updraftMarks &&
    updraftMarks.runtime ? Module._updraft_language() : 0;
  if (game >= 1 && game <= table.length) return table[game - 1];
  try {
    const saved = /global\.language\s*=\s*"?([0-9]+)/.exec(
      FS.readFile("/data/data.ini", { encoding: "utf8" }));
    const index = saved ? Number(saved[1]) : 0;
    if (index >= 1 && index <= table.length) return table[index - 1];
  } catch (err) {
    // no save yet, or the code never loaded
  }
  for (const tag of navigator.languages || [navigator.language || "en"]) {
    const code = tag.toLowerCase().split(/[-_]/)[0];
    const found = table.find((entry) => entry.codes.includes(code));
    if (found) return found;
  }
  return table[0];
};
