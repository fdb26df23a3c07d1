#include "shell/artwork.h"

#include <algorithm>
#include <string>

#include "play/shapes.h"
#include "services/files.h"

namespace shell {
namespace {

bool loaded_or_report(GameData& game, const services::LoadResult& result, std::string_view name,
                      std::string_view extension, const display::SheetBuffer& buffer,
                      int sprites_needed) {
  std::string problem;
  if (!result.ok()) {
    problem = result.status == services::LoadStatus::kTooLarge
                  ? "the file is larger than its buffer"
                  : "the file is missing or unreadable";
  } else if (sprites_needed > 0) {
    std::string damage = game.display.program().sheet_problem(buffer.contents(), sprites_needed);
    if (!damage.empty()) problem = "the file is damaged: " + damage;
  }
  if (problem.empty()) return true;
  std::string file = std::string(name) + std::string(extension);
  game.machine.report_fatal_file_error(machine::FileArea::kArtwork, file, problem);
  return false;
}

}  // namespace

bool load_image_or_report(GameData& game, std::string_view name, std::string_view extension,
                          display::SheetBuffer& buffer, int sprites_needed) {
  return loaded_or_report(game, game.services.files.load_image(name, extension, buffer), name,
                          extension, buffer, sprites_needed);
}

bool check_tile_sheets_or_report(GameData& game) {
  std::string_view extension = game.display.program().sheet_extension;
  display::SheetBuffer checked(display::kTileBufferSize);
  for (const play::ShapeEntry& entry : play::kShapes) {
    if (&entry == &play::shape_entry(play::kLargeSquares)) continue;
    services::LoadResult result =
        game.services.files.load_tile_sheet(entry.tile_sheet, extension, checked);
    if (!loaded_or_report(game, result, entry.tile_sheet, extension, checked,
                          entry.last_tile_sprite)) {
      return false;
    }
  }
  return true;
}

bool load_tile_sheet_or_beep(GameData& game, int shape) {
  const play::ShapeEntry& entry = play::shape_entry(shape);
  std::string_view extension = game.display.program().sheet_extension;
  display::SheetBuffer loaded(display::kTileBufferSize);
  services::LoadResult result =
      game.services.files.load_tile_sheet(entry.tile_sheet, extension, loaded);
  if (!result.ok() ||
      !game.display.program().sheet_problem(loaded.contents(), entry.last_tile_sprite).empty()) {
    game.services.sound.beep();
    return false;
  }
  std::copy(loaded.contents().begin(), loaded.contents().end(),
            game.sheets.tiles.storage().begin());
  game.sheets.tiles.set_loaded_size(loaded.loaded_size());
  return true;
}

}  // namespace shell
