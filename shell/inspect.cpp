#include "shell/inspect.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "play/game_state.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/play.h"
#include "play/shapes.h"
#include "shell/game_data.h"
#include "shell/screens.h"

namespace shell {
namespace {

void append_number(std::string& out, long value) {
  out += std::to_string(value);
}

void append_key(std::string& out, const char* key) {
  out += '"';
  out += key;
  out += "\": ";
}

// Names and messages hold only digits, capitals and spaces: nothing to escape.
void append_text(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

// The rows as the page shows them, the listing around them and the name field.
void append_dialog(std::string& out, const FileDialogState& d, std::string_view name_field) {
  append_key(out, "dialog");
  out += "{\"kind\": ";
  append_text(out, d.kind == FileDialogState::Kind::kSave ? "save" : "load");
  out += ", \"name_count\": " + std::to_string(d.name_count);
  out += ", \"listed\": " +
         std::to_string(std::count(d.name_list.begin(), d.name_list.begin() + d.list_end, '.'));
  out += ", \"first_listed\": ";
  append_text(out, d.listed_name(0));
  out += ", \"top\": " + std::to_string(std::count(d.name_list.begin(),
                                                   d.name_list.begin() + d.page_names[0], '.'));
  out += ", \"rows\": [";
  for (int row = 0; row < FileDialogState::kRows; ++row) {
    if (row > 0) out += ", ";
    append_text(out, row < d.page_rows ? d.listed_name(d.page_names[static_cast<std::size_t>(row)])
                                       : std::string_view());
  }
  out += "], \"name_field\": ";
  append_text(out, name_field);
  out += ", \"editing\": ";
  out += d.editing ? "true" : "false";
  out += "},\n  ";
}

}  // namespace

std::string GameInspector::state_json(std::uint64_t ticks_since_start) const {
  const play::GameState& s = game_.state;
  const services::Pointer& pointer = game_.services.pointer;
  std::string out = "{\n  ";
  append_key(out, "program");
  out += '"';
  out += game_.display.program().name;
  out += "\",\n  ";
  append_key(out, "screen");
  out += '"';
  out += game_.services.screen_name;
  out += "\",\n  ";
  if (std::string_view(game_.services.screen_name) == screen(Next::kSaveDialog).name) {
    append_dialog(out, game_.dialog,
                  std::string_view(game_.services.files.file_name().data(), game_.dialog.name_end));
  }
  if (!game_.disk_errors.shown().empty()) {
    append_key(out, "message");
    out += "[";
    append_text(out, game_.disk_errors.shown());
    out += ", ";
    append_text(out, kPressLine);
    out += ", ";
    append_text(out, kKeyLine);
    out += "],\n  ";
  }
  append_key(out, "pointer");
  out += "{\"x\": " + std::to_string(pointer.x()) + ", \"y\": " + std::to_string(pointer.y()) +
         ", \"shown\": " + (pointer.shown() ? "true" : "false") + "},\n  ";
  append_key(out, "options");
  append_number(out, s.options());
  out += ",\n  ";
  append_key(out, "colour_count");
  append_number(out, s.colour_count());
  out += ",\n  ";
  append_key(out, "shape");
  append_number(out, s.shape());
  out += ",\n  ";
  append_key(out, "remaining_tiles");
  append_number(out, s.remaining_tiles());
  out += ",\n  ";
  append_key(out, "board");
  out += "[";
  std::vector<std::vector<int>> rows = play::board_rows(s);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    out += row == 0 ? "\n    [" : ",\n    [";
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      if (column > 0) out += ", ";
      append_number(out, rows[row][column]);
    }
    out += "]";
  }
  out += "\n  ],\n  ";
  append_key(out, "score");
  out += "{\"hundreds\": " + std::to_string(s.score_hundreds()) +
         ", \"tens\": " + std::to_string(s.score_tens()) +
         ", \"units\": " + std::to_string(s.score_units()) + "},\n  ";
  play::ClockDigits clock = s.clock();
  append_key(out, "clock");
  out += "{\"hours\": " + std::to_string(clock.hours_tens * 10 + clock.hours) +
         ", \"minutes\": " + std::to_string(clock.minutes_tens * 10 + clock.minutes_units) +
         ", \"seconds\": " + std::to_string(clock.seconds_tens * 10 + clock.seconds_units) +
         "},\n  ";
  append_key(out, "undo_count");
  append_number(out, s.undo_count());
  out += ",\n  ";
  append_key(out, "history_next");
  append_number(out, s.history_next());
  out += ",\n  ";
  append_key(out, "reserve");
  out += "[";
  for (int slot = 0; slot < play::shape_entry(s.shape()).traits.reserve_slots; ++slot) {
    if (slot > 0) out += ", ";
    append_number(out, s.reserve(slot));
  }
  out += "],\n  ";
  append_key(out, "compaction_count");
  append_number(out, s.compaction_count());
  out += ",\n  ";
  append_key(out, "level_pointer");
  append_number(out, s.level_pointer());
  out += ",\n  ";
  if (s.option(play::kOptCompetition)) {
    // The level as the mode panel shows it, and the result the last settlement left for "cont".
    int level =
        play::level_index(s.level_pointer(), play::level_pointer_base(game_.display.program().id));
    append_key(out, "competition");
    out += "{\"level\": " + std::to_string(level) +
           ", \"game_result\": " + std::to_string(game_.shared.game_result) + "},\n  ";
  }
  append_key(out, "ticks");
  out += std::to_string(ticks_since_start);
  out += "\n}";
  return out;
}

std::span<const std::uint8_t> GameInspector::record() const {
  return game_.state.bytes();
}

}  // namespace shell
