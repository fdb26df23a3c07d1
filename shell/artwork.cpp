#include "shell/artwork.h"

#include <string>

#include "play/shapes.h"
#include "services/files.h"

namespace shell {
namespace {

bool loaded_or_report(GameData& game, const services::LoadResult& result, std::string_view name,
                      std::string_view extension) {
  if (result.ok()) return true;
  std::string file = std::string(name) + std::string(extension);
  game.machine.report_fatal_file_error(machine::FileArea::kArtwork, file,
                                       result.status == services::LoadStatus::kTooLarge
                                           ? "the file is larger than its buffer"
                                           : "the file is missing or unreadable");
  return false;
}

}  // namespace

bool load_image_or_report(GameData& game, std::string_view name, std::string_view extension,
                          display::SheetBuffer& buffer) {
  return loaded_or_report(game, game.services.files.load_image(name, extension, buffer), name,
                          extension);
}

bool load_tile_sheet_or_report(GameData& game, int shape) {
  std::string_view name = play::shape_entry(shape).tile_sheet;
  std::string_view extension = game.display.program().sheet_extension;
  services::LoadResult result =
      game.services.files.load_tile_sheet(name, extension, game.sheets.tiles);
  return loaded_or_report(game, result, name, extension);
}

}  // namespace shell
