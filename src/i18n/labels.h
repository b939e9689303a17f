// The twenty labels of the interface in every language (languages.h), read from
// assets/i18n/labels.tsv, and the rule that picks a label's text for a language index.
//
// labels.tsv is UTF-8, tab-separated: a header "index, language, <the 20 key names in enum
// order>", then one row per language index 1 to kLabelLanguageCount in order. Texts are drawn
// exactly as stored.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/languages.h"

namespace updraft {

enum class LabelKey {
  texto_menu_play,
  texto_tocar_para_empezar,
  texto_seleccion_nivel,
  texto_seleccion_avion,
  texto_nivel_completado,
  texto_nivel_NO_completado,
  texto_valorar,
  texto_more_games,
  texto_idiomas,
  texto_musica,
  texto_inicio,
  texto_next_level,
  texto_repetir,
  texto_pausa,
  texto_reanudar,
  texto_ajustes,
  texto_volumen,
  texto_reducir_destellos,
  texto_volver,
  texto_nivel,
};

inline constexpr std::size_t kLabelKeyCount = 20;
inline constexpr int kLabelLanguageCount = kLanguageCount;

inline constexpr std::array<const char*, kLabelKeyCount> kLabelKeyNames = {
    "texto_menu_play",        "texto_tocar_para_empezar",
    "texto_seleccion_nivel",  "texto_seleccion_avion",
    "texto_nivel_completado", "texto_nivel_NO_completado",
    "texto_valorar",          "texto_more_games",
    "texto_idiomas",          "texto_musica",
    "texto_inicio",           "texto_next_level",
    "texto_repetir",          "texto_pausa",
    "texto_reanudar",         "texto_ajustes",
    "texto_volumen",          "texto_reducir_destellos",
    "texto_volver",           "texto_nivel",
};

const char* label_key_name(LabelKey key);
std::optional<LabelKey> label_key_from_name(std::string_view name);

// The table row that a language index shows: 0 for none (empty labels), else 1 to
// kLabelLanguageCount. Rows are tried in ascending order, row n applying when the index is above
// n - 1, and the last one that applies wins: so 0 shows nothing, 2.5 shows row 3 and anything
// above the last row shows the last. Nothing
// applies to a negative index (or NaN), which shows empty labels just as 0 does.
int label_row(double language);

class LabelTable {
 public:
  // Throws rt::LoadError naming the file and line: unreadable file, wrong header, wrong column
  // count, an index out of order, a missing or extra row, text that is not UTF-8.
  static LabelTable load(const std::string& path);
  // The same for text already in memory; `file` names it in errors.
  static LabelTable parse(std::string_view text, const std::string& file);

  // texto_etiqueta: the text of `key` for the language index by the rule of label_row().
  const std::string& text(LabelKey key, double language) const;
  // The language name of a row 1 to kLabelLanguageCount ("English"); empty for anything else.
  const std::string& language_name(int row) const;

 private:
  LabelTable() = default;
  std::array<std::array<std::string, kLabelKeyCount>, kLabelLanguageCount> texts_;
  std::array<std::string, kLabelLanguageCount> languages_;
};

// The table of an asset folder, <asset_dir>/i18n/labels.tsv (throws rt::LoadError if broken).
LabelTable load_labels(const std::string& asset_dir);

}  // namespace updraft
