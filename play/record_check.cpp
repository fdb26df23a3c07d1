#include "play/record_check.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "play/history.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/panel_areas.h"
#include "play/score.h"
#include "play/shapes.h"

namespace play {
namespace {

// An undo point replays the move's two cells and up to six cleared neighbours.
constexpr int kMostExtraEntries = kEntriesPerSlot - 2;
// Every shape's cells are drawn inside the play screen's board frame.
constexpr panel::Area kBoardArea{8, 4, 199, 195};
// The deal's carry base is 7 - colours, 2 to 6 colours.
constexpr int kLowestCarryBase = 1;
constexpr int kHighestCarryBase = 5;
// A clock that has stepped past 0:00:00 stands at 255:59:59.
constexpr std::uint8_t kHoursPastZero = 255;

std::string number(long value) {
  return std::to_string(value);
}

std::string check_colours(const GameState& s, const ShapeTraits& traits) {
  int enabled = std::popcount(static_cast<unsigned>(s.options() & kOptColours));
  if (s.colour_count() != enabled) {
    return "colour count " + number(s.colour_count()) + " with " + number(enabled) +
           " colours enabled";
  }
  if (enabled < traits.fewest_colours) {
    return number(enabled) + " colours on a board dealt with at least " +
           number(traits.fewest_colours);
  }
  return {};
}

// "cells A and B hold colour C side by side" for the first equal pair that touches `cell`.
std::string equal_neighbour_of(const GameState& s, const Shape& board, int cell) {
  const std::uint8_t colour = s.cell(cell);
  if (colour == 0) return {};
  for (int neighbour : board.match_neighbours(cell)) {
    if (s.cell(neighbour) == colour) {
      return "cells " + number(std::min(cell, neighbour)) + " and " +
             number(std::max(cell, neighbour)) + " hold colour " + number(colour) + " side by side";
    }
  }
  return {};
}

// No deal, move, placement or compaction leaves two equal neighbours.
std::string equal_neighbours(const GameState& s, const Shape& board) {
  for (int cell = 0; cell < board.cell_count(); ++cell) {
    if (std::string problem = equal_neighbour_of(s, board, cell); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

std::string check_board(const GameState& s, const Shape& board) {
  const int cells = board.cell_count();
  for (int cell = 0; cell < cells; ++cell) {
    if (s.cell(cell) > kLastColour) {
      return "cell " + number(cell) + " holds " + number(s.cell(cell));
    }
  }
  if (std::string problem = equal_neighbours(s, board); !problem.empty()) return problem;
  if (s.remaining_tiles() > cells) {
    return number(s.remaining_tiles()) + " tiles remaining on a board of " + number(cells);
  }
  return {};
}

// " score H/T/U" when a digit is out of range.
std::string check_score_digits(std::uint8_t units, std::uint8_t tens, std::uint8_t hundreds) {
  if (units > 9 || tens > 9 || hundreds > kFullHundreds) {
    return " score " + number(hundreds) + "/" + number(tens) + "/" + number(units);
  }
  return {};
}

std::string check_entry(const GameState& s, const Shape& board, int slot, int index) {
  UndoEntry entry = s.undo_entry(slot, index);
  auto where = [&] { return "slot " + number(slot) + " entry " + number(index); };
  if (!names_cell_or_slot(board, entry.cell_offset)) {
    return where() + " names offset " + number(entry.cell_offset);
  }
  if ((entry.content & kEntryContentBits) > kLastColour) {
    return where() + " restores " + number(entry.content & kEntryContentBits);
  }
  if ((entry.content & ~kEntryContentBits) != board.entry_tag(entry.cell_offset)) {
    return where() + " has the wrong orientation bit";
  }
  const bool names_cell =
      entry.cell_offset < offset::kBoard + static_cast<std::size_t>(board.cell_count());
  const panel::Area& area = names_cell ? kBoardArea : panel::kReserveArea;
  if (!area.contains(entry.x, entry.y)) {
    return where() + " is drawn at " + number(entry.x) + "," + number(entry.y);
  }
  return {};
}

std::string check_stored_score(const GameState& s, int slot) {
  std::size_t at = GameState::slot_offset(slot) + kScoreInSlot;
  std::string problem = check_score_digits(s.byte(at), s.byte(at + 1), s.byte(at + 2));
  return problem.empty() ? problem : "slot " + number(slot) + " holds the" + problem;
}

// The snapshot that starts at slot `first`: that slot an undo point holding cell 0, the others
// continuation slots, every cell a colour.
std::string check_snapshot(const GameState& s, const ShapeTraits& traits, int first) {
  for (int part = 0; part < traits.snapshot_slots; ++part) {
    int slot = wrap_slot(first + part);
    std::size_t at = GameState::slot_offset(slot);
    if (is_undo_point(s, slot) != (part == 0)) {
      return "slot " + number(slot) + " breaks the board snapshot ending at slot " +
             number(wrap_slot(first + traits.snapshot_slots - 1));
    }
    int begin = part * static_cast<int>(kSlotSize);
    int end = std::min(begin + static_cast<int>(kSlotSize), traits.cell_count());
    for (int cell = begin; cell < end; ++cell) {
      std::uint8_t value = s.byte(at + static_cast<std::size_t>(cell - begin));
      if (cell == begin) value &= static_cast<std::uint8_t>(~kNotUndoPoint);
      if (value > kLastColour) {
        return "slot " + number(slot) + " snapshots cell " + number(cell) + " as " + number(value);
      }
    }
  }
  return {};
}

// The ring as undo walks it, `undo_count` steps back from `history_next`: each step a move
// record or a whole board snapshot. Every undo point of the ring is one of those steps.
std::string check_history(const GameState& s, const Shape& board, const ShapeTraits& traits) {
  std::uint16_t next = s.history_next();
  if (next < offset::kHistoryRing || next >= offset::kHistoryNext ||
      (next - offset::kHistoryRing) % kSlotSize != 0) {
    return "history_next " + number(next) + " is not a slot of the ring";
  }
  int undo_points = 0;
  for (int slot = 0; slot < kHistorySlots; ++slot) {
    if (is_undo_point(s, slot)) ++undo_points;
  }
  if (undo_points != s.undo_count()) {
    return "undo_count " + number(s.undo_count()) + " with " + number(undo_points) + " undo points";
  }
  // Each step takes one undo point, so the walk ends within one turn of the ring.
  const bool scored = s.option(kOptScore);
  int slot = GameState::slot_index(next);
  for (int step = 0; step < s.undo_count(); ++step) {
    slot = wrap_slot(slot - 1);
    int newest = slot;
    if (is_undo_point(s, slot)) {
      std::uint8_t head = s.byte(GameState::slot_offset(slot));
      if (head > kMostExtraEntries) {
        return "slot " + number(slot) + " replays " + number(head + 2) + " entries";
      }
      for (int index = 0; index < head + 2; ++index) {
        if (std::string problem = check_entry(s, board, slot, index); !problem.empty()) {
          return problem;
        }
      }
    } else {
      slot = wrap_slot(slot - (traits.snapshot_slots - 1));
      if (std::string problem = check_snapshot(s, traits, slot); !problem.empty()) return problem;
    }
    if (scored) {
      if (std::string problem = check_stored_score(s, newest); !problem.empty()) return problem;
    }
  }
  return {};
}

// Undo step by step, as far as `undo_count` reaches, on a copy: each board it goes back to is
// one the game had, so none has two equal neighbours. A move changes only the cells it
// replays; a snapshot may change them all. Runs on a history the walk above has accepted.
std::string check_undone_boards(const GameState& s, const Shape& board) {
  GameState undone = s;
  for (int step = 1; undone.undo_count() > 0; ++step) {
    UndoneStep taken = undo_step(undone, board);
    std::string problem;
    if (taken.kind == UndoneStep::Kind::kSnapshot) {
      problem = equal_neighbours(undone, board);
    } else {
      for (int i = 0; i < taken.entry_count && problem.empty(); ++i) {
        std::size_t at = taken.entries[static_cast<std::size_t>(i)].cell_offset;
        if (at < offset::kBoard + static_cast<std::size_t>(board.cell_count())) {
          problem = equal_neighbour_of(undone, board, static_cast<int>(at - offset::kBoard));
        }
      }
    }
    if (!problem.empty()) return "undo step " + number(step) + " leaves " + problem;
  }
  return {};
}

std::string check_options(const GameState& s, const ShapeTraits& traits) {
  if (s.option(kOptReserve)) {
    for (int slot = 0; slot < traits.reserve_slots; ++slot) {
      if (s.reserve(slot) > kLastColour) {
        return "reserve slot " + number(slot) + " holds " + number(s.reserve(slot));
      }
    }
  }
  if (s.option(kOptScore)) {
    if (std::string problem =
            check_score_digits(s.score_units(), s.score_tens(), s.score_hundreds());
        !problem.empty()) {
      return "the" + problem;
    }
    if (s.units_gauge_y() != gauge_y(s.score_units()) ||
        s.tens_gauge_y() != gauge_y(s.score_tens()) ||
        s.hundreds_gauge_y() != gauge_y(s.score_hundreds())) {
      return "the gauges do not show the score";
    }
    if (s.carry_base() < kLowestCarryBase || s.carry_base() > kHighestCarryBase) {
      return "carry base " + number(s.carry_base());
    }
  }
  if (s.option(kOptClock)) {
    ClockDigits d = s.clock();
    bool past_zero = d.hours == kHoursPastZero && d.minutes_tens == 5 && d.minutes_units == 9 &&
                     d.seconds_tens == 5 && d.seconds_units == 9;
    bool running = d.hours <= 9 && d.minutes_tens <= 5 && d.minutes_units <= 9 &&
                   d.seconds_tens <= 5 && d.seconds_units <= 9;
    if (d.hours_tens != 0 || (!past_zero && !running)) return "the clock digits are out of range";
  }
  return {};
}

}  // namespace

RecordCheck check_record(std::span<const std::uint8_t> file, display::ProgramId program) {
  GameState unused;
  return load_record(unused, file, program);
}

RecordCheck load_record(GameState& into, std::span<const std::uint8_t> file,
                        display::ProgramId program) {
  if (file.size() != kRecordSize) {
    return {number(static_cast<long>(file.size())) + " bytes, not " + number(kRecordSize)};
  }
  GameState s;
  std::copy(file.begin(), file.end(), s.bytes().begin());
  const ShapeEntry& shape = shape_entry(s.shape());
  const ShapeTraits& traits = shape.traits;
  if (std::string problem = check_colours(s, traits); !problem.empty()) return {problem};
  if (std::string problem = check_board(s, *shape.board); !problem.empty()) return {problem};
  if (std::string problem = check_history(s, *shape.board, traits); !problem.empty()) {
    return {problem};
  }
  if (std::string problem = check_undone_boards(s, *shape.board); !problem.empty()) {
    return {problem};
  }
  const std::optional<std::uint16_t> pointer =
      loaded_level_pointer(s.options(), s.level_pointer(), program);
  if (!pointer) return {"level pointer " + number(s.level_pointer()) + " names no level"};
  if (std::string problem = check_options(s, traits); !problem.empty()) return {problem};
  s.set_level_pointer(*pointer);
  into = s;
  return {};
}

}  // namespace play
