#include "shell/artwork.h"

#include <string>

#include "play/shapes.h"
#include "services/files.h"
#include "services/text.h"
#include "shell/choices.h"

namespace shell {
namespace {

// The highest sprite number the program draws from each sheet, which the sheet must hold.
int sprites_needed(std::string_view name) {
  if (name == "des4") return services::kGlyphSlash;  // the font's last glyph
  if (name == "des3") return display::kPointerSprite;
  if (name == "dsm2") return kLastColourSample;
  for (const play::ShapeEntry& entry : play::kShapes) {
    if (entry.tile_sheet == name) return entry.last_tile_sprite;
  }
  // logo, swap, dsm1 and des1: one picture each.
  return 1;
}

// A program whose title pictures are raw pictures has its own check of them in its back-end;
// every other image file is a sheet.
bool is_sheet(const display::ProgramDescription& program, std::string_view name) {
  return program.title_pictures_are_sheets || (name != "logo" && name != "swap");
}

bool loaded_or_report(GameData& game, const services::LoadResult& result, std::string_view name,
                      std::string_view extension, const display::SheetBuffer& buffer) {
  std::string problem;
  if (!result.ok()) {
    problem = result.status == services::LoadStatus::kTooLarge
                  ? "the file is larger than its buffer"
                  : "the file is missing or unreadable";
  } else if (is_sheet(game.display.program(), name)) {
    std::string damage = game.display.sheet_problem(buffer.contents(), sprites_needed(name));
    if (!damage.empty()) problem = "the file is damaged: " + damage;
  }
  if (problem.empty()) return true;
  std::string file = std::string(name) + std::string(extension);
  game.machine.report_fatal_file_error(machine::FileArea::kArtwork, file, problem);
  return false;
}

}  // namespace

bool load_image_or_report(GameData& game, std::string_view name, std::string_view extension,
                          display::SheetBuffer& buffer) {
  return loaded_or_report(game, game.services.files.load_image(name, extension, buffer), name,
                          extension, buffer);
}

bool load_tile_sheet_or_report(GameData& game, int shape) {
  std::string_view name = play::shape_entry(shape).tile_sheet;
  std::string_view extension = game.display.program().sheet_extension;
  services::LoadResult result =
      game.services.files.load_tile_sheet(name, extension, game.sheets.tiles);
  return loaded_or_report(game, result, name, extension, game.sheets.tiles);
}

}  // namespace shell
