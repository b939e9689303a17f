// The label sheet: every label of every language in each of the three fonts, for checking by
// eye that each script is shaped, joined and ordered as it should be.
#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/game.h"
#include "desktop/offscreen.h"
#include "i18n/labels.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {

namespace {

constexpr int kSheetWidth = 1800;
// Height of the working canvas, before cropping; rows that would fall below it are cut off the
// sheet.
constexpr int kMaxHeight = 12000;
constexpr double kNameColumn = 170;  // where the labels start, after the language name
constexpr double kMargin = 12;

rt::TextCmd sheet_text(rt::FontId font, std::string text, double x, double y, double wrap,
                       uint32_t colour) {
  return rt::TextCmd{font, std::move(text), x, y, rt::HAlign::Left, rt::VAlign::Top, wrap, -1, 0, 1,
                     1,    colour,          1};
}

}  // namespace

int run_label_sheet(const CliOptions& o) {
  try {
    // Declared first and so destroyed last: SDL_ttf must outlive the renderer that draws text with
    // it.
    MediaLibraries media;
    const std::string assets = o.asset_dir.empty() ? GameOptions{}.asset_dir : o.asset_dir;
    const LabelTable labels = load_labels(assets);
    rt::SpriteRegistry no_sprites;
    Canvas canvas(kSheetWidth, kMaxHeight);
    Renderer renderer(canvas.renderer(), no_sprites, assets + "/fonts");

    rt::DrawList list;
    list.camera = {0, 0, kSheetWidth, kMaxHeight, 0};
    list.clear_colour = 0x203040;
    double y = kMargin;
    // Queues a text and measures it at once, with the same font, wrap width and line separation,
    // so the next row can be placed before anything is drawn.
    auto add = [&](const rt::TextCmd& cmd) {
      list.add_text(cmd);
      return renderer.texts().get(cmd.font, cmd.text, cmd.wrap_width, cmd.line_sep, 1).height;
    };
    const rt::FontId fonts[] = {rt::FontId::font_12, rt::FontId::font_20, rt::FontId::font_30};
    const char* font_names[] = {"font_12", "font_20", "font_30"};
    for (size_t f = 0; f < 3; ++f) {
      y += add(sheet_text(rt::FontId::font_30, font_names[f], kMargin, y, -1, 0xffd200)) + 6;
      // Languages count from 1 here, so the last row is kLabelLanguageCount itself.
      for (int row = 1; row <= kLabelLanguageCount; ++row) {
        std::string all;
        for (size_t k = 0; k < kLabelKeyCount; ++k) {
          if (k) all += "  |  ";
          all += labels.text(static_cast<LabelKey>(k), row);
        }
        const double name_h = add(sheet_text(rt::FontId::font_12, labels.language_name(row),
                                             kMargin, y, -1, rt::colour::grey));
        // The labels wrap within 1800 - 170 - 12 = 1618 pixels, which keeps them clear of the
        // names and the right margin.
        const double text_h = add(sheet_text(
            fonts[f], all, kNameColumn, y, kSheetWidth - kNameColumn - kMargin, rt::colour::white));
        // The taller of the two texts sets the row: a name 14 high beside labels 60 high moves y
        // down by 68.
        y += std::max(name_h, text_h) + 8;
      }
      y += 16;
    }
    renderer.draw(list, Letterbox{1, 0, 0, kSheetWidth, kMaxHeight});
    // Presenting carries out the drawing SDL may still hold queued, so it has to come before the
    // blit reads the surface.
    SDL_RenderPresent(canvas.renderer());

    // y is now the height used: 3000.7 gives a sheet of 3000 rows, 13000 one of 12000.
    const int height = std::min(kMaxHeight, static_cast<int>(y));
    Canvas sheet(kSheetWidth, height);
    const SDL_Rect area{0, 0, kSheetWidth, height};
    SDL_BlitSurface(canvas.surface(), &area, sheet.surface(), nullptr);
    sheet.save_png(o.label_sheet);
    return 0;
  } catch (const std::exception& e) {
    // run_desktop calls this outside its own try, so errors become an exit code here.
    std::cerr << "updraft: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace updraft::sdl
