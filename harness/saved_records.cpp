#include "harness/saved_records.h"

#include <algorithm>
#include <array>
#include <optional>

#include "play/compaction.h"
#include "play/history.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/panel_areas.h"
#include "play/record_check.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"

namespace saved_records {
namespace {

using play::GameState;

constexpr std::uint16_t kAllHelps = play::kOptReserve | play::kOptCompaction | play::kOptScore;

int row_of(int shape, int cell) {
  return cell / play::shape_entry(shape).traits.columns;
}

int column_of(int shape, int cell) {
  return cell % play::shape_entry(shape).traits.columns;
}

// No two neighbours equal: squares in four colours, triangles in two by orientation, hexagons in
// the three-colour pattern of their deal.
std::uint8_t pattern_colour(int shape, int cell) {
  int row = row_of(shape, cell);
  int column = column_of(shape, cell);
  switch (shape) {
    case play::kTriangles:
      return (row + column) % 2 == 1 ? 1 : 2;
    case play::kHexagons:
      return static_cast<std::uint8_t>(1 + (row % 2 == 1 ? column % 3 : (column + 2) % 3));
    default:
      return static_cast<std::uint8_t>(1 + (row + 2 * column) % 4);
  }
}

void store_score(GameState& s, int slot) {
  std::size_t at = GameState::slot_offset(slot) + play::kScoreInSlot;
  s.set_byte(at, s.score_units());
  s.set_byte(at + 1, s.score_tens());
  s.set_byte(at + 2, s.score_hundreds());
}

play::UndoEntry cell_entry(int shape, int cell, std::uint8_t colour) {
  play::Point at = cell_point(shape, cell);
  auto offset = static_cast<std::uint16_t>(play::offset::kBoard + cell);
  return {static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y), offset,
          static_cast<std::uint8_t>(colour | play::shape_entry(shape).board->entry_tag(offset))};
}

play::UndoEntry slot_entry(int shape, int slot, std::uint8_t colour) {
  play::Point at = reserve_point(shape, slot);
  auto offset = static_cast<std::uint16_t>(play::offset::kReserve + slot);
  return {static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y), offset,
          static_cast<std::uint8_t>(colour | play::shape_entry(shape).board->entry_tag(offset))};
}

void write_move(GameState& s, int slot, std::initializer_list<play::UndoEntry> entries,
                int replayed) {
  int index = 0;
  for (const play::UndoEntry& entry : entries) s.set_undo_entry(slot, index++, entry);
  s.set_byte(GameState::slot_offset(slot), static_cast<std::uint8_t>(replayed - 2));
  store_score(s, slot);
}

void write_snapshot_by_hand(GameState& s, int first, int shape) {
  const play::ShapeTraits& traits = play::shape_entry(shape).traits;
  for (int cell = 0; cell < traits.cell_count(); ++cell) {
    int slot = first + cell / static_cast<int>(play::kSlotSize);
    std::size_t at = GameState::slot_offset(slot) + cell % play::kSlotSize;
    s.set_byte(at, s.cell(cell));
  }
  for (int part = 1; part < traits.snapshot_slots; ++part) {
    std::size_t head = GameState::slot_offset(first + part);
    s.set_byte(head, s.byte(head) | play::kNotUndoPoint);
  }
  store_score(s, first + traits.snapshot_slots - 1);
}

std::uint16_t colour_bits(int colours) {
  std::uint16_t bits = 0;
  for (int c = 1; c <= colours; ++c) bits |= play::opt_colour(c);
  return bits;
}

struct OptionSet {
  const char* name;
  std::uint16_t options;
  int colours;
};

// The damage `mutate` does to the fields the game reads, and where they are.
constexpr std::array<std::size_t, 24> kReadFields{
    play::offset::kColourCount,        play::offset::kOptions,
    play::offset::kOptions + 1,        play::offset::kRemainingTiles,
    play::offset::kRemainingTiles + 1, play::offset::kScoreUnits,
    play::offset::kScoreTens,          play::offset::kScoreHundreds,
    play::offset::kUnitsGaugeY,        play::offset::kTensGaugeY,
    play::offset::kHundredsGaugeY,     play::offset::kCarryBase,
    play::offset::kHistoryNext,        play::offset::kHistoryNext + 1,
    play::offset::kUndoCount,          play::offset::kReserve,
    play::offset::kReserve + 9,        play::offset::kClockHours,
    play::offset::kClockHoursTens,     play::offset::kClockMinutesTens,
    play::offset::kClockSecondsUnits,  play::offset::kLevelPointer,
    play::offset::kLevelPointer + 1,   play::offset::kCompactionCount};

}  // namespace

play::Point cell_point(int shape, int cell) {
  int row = row_of(shape, cell);
  int column = column_of(shape, cell);
  switch (shape) {
    case play::kLargeSquares:
      return {8 + 16 * column, 4 + 16 * row};
    case play::kSmallSquares:
      return {8 + 8 * column, 4 + 8 * row};
    case play::kTriangles:
      return {14 + 20 * column, 7 + 11 * row};
    default:
      return {9 + 20 * column + (row % 2 == 0 ? 10 : 0), 7 + 15 * row};
  }
}

play::Point reserve_point(int shape, int slot) {
  switch (shape) {
    case play::kLargeSquares:
      return {208 + 16 * (slot % 3), 132 + 16 * (slot / 3)};
    case play::kSmallSquares:
      return {208 + 8 * (slot % 6), 132 + 8 * (slot / 6)};
    case play::kTriangles:
      return {212 + 20 * (slot % 2), 132 + 11 * (slot / 2)};
    default:
      return {212 + 16 * (slot % 2) + (slot / 2 % 2 == 0 ? 8 : 0), 132 + 12 * (slot / 2)};
  }
}

GameState hand_made_record(int shape) {
  const play::ShapeTraits& traits = play::shape_entry(shape).traits;
  GameState s;
  s.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | shape | play::kOptInProgress |
                                           kAllHelps | play::kOptClock));
  s.set_colour_count(6);
  for (int cell = 0; cell < traits.cell_count(); ++cell)
    s.set_cell(cell, pattern_colour(shape, cell));
  for (int slot = 0; slot < traits.reserve_slots; ++slot) {
    s.set_reserve(slot, static_cast<std::uint8_t>(slot * 5 % 7));
  }
  s.set_score_units(4);
  s.set_score_tens(3);
  s.set_score_hundreds(1);
  play::sync_gauges(s);
  s.set_carry_base(1);
  s.set_clock({.minutes_units = 2, .seconds_tens = 3, .seconds_units = 5});
  s.set_compaction_count(1);
  play::clear_history(s);

  // A swap of A with its right-hand neighbour B that cleared A's upper neighbour N with A.
  const int a = traits.columns + 1;
  const int b = a + 1;
  const int n = a - traits.columns;
  write_move(s, 0,
             {cell_entry(shape, n, s.cell(n)), cell_entry(shape, a, s.cell(a)),
              cell_entry(shape, b, s.cell(b))},
             3);
  s.set_cell(n, 0);
  s.set_cell(a, 0);
  // Reserve slot 2 dropped into A, clearing the cell below it; the last entry, for the
  // animation only, lies beyond the count.
  const int below = a + traits.columns;
  const std::uint8_t dropped = s.cell(below);
  write_move(s, 1,
             {cell_entry(shape, a, 0), slot_entry(shape, 2, dropped),
              cell_entry(shape, below, dropped), cell_entry(shape, a, dropped)},
             3);
  s.set_reserve(2, 0);
  s.set_cell(below, 0);
  write_snapshot_by_hand(s, 2, shape);
  const int last = 2 + traits.snapshot_slots;
  const int c = 3 * traits.columns + 3;
  write_move(s, last, {cell_entry(shape, c, s.cell(c)), cell_entry(shape, c + 1, s.cell(c + 1))},
             2);
  s.set_undo_count(4);
  s.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(last + 1)));
  s.set_remaining_tiles(static_cast<std::uint16_t>(traits.cell_count() - 3));
  return s;
}

std::vector<Sample> played_records() {
  static constexpr std::array<OptionSet, 5> kOptionSets{{
      {"helps_and_clock", kAllHelps | play::kOptClock, 6},
      {"no_options", 0, 3},
      {"score", play::kOptScore, 2},
      {"reserve", play::kOptReserve, 4},
      {"competition", play::kOptCompetition | kAllHelps, 5},
  }};
  std::vector<Sample> samples;
  std::uint32_t seed = 1;
  for (int shape = 0; shape < static_cast<int>(play::kShapes.size()); ++shape) {
    const play::ShapeEntry& entry = play::shape_entry(shape);
    for (const OptionSet& set : kOptionSets) {
      GameState s;
      int colours = std::max(set.colours, entry.traits.fewest_colours);
      s.set_options(static_cast<std::uint16_t>(play::kOptSound | colour_bits(colours) | shape |
                                               play::kOptInProgress | set.options));
      s.set_colour_count(static_cast<std::uint8_t>(colours));
      play::Random dealer;
      dealer.set_seed(static_cast<std::uint16_t>(seed * 4099));
      play::deal_new_game(s, *entry.board, dealer);
      if (s.option(play::kOptScore)) {
        // Random play seldom earns the beads the helps cost.
        s.set_score_hundreds(3);
        play::sync_gauges(s);
      }
      if (s.option(play::kOptCompetition)) {
        s.set_level_pointer(play::level_pointer_base(display::ProgramId::kEga) + 2 * 8);
      }
      Presses presses(s, *entry.board, seed++);
      const bool helps = (set.options & kAllHelps) == kAllHelps;
      for (int press = 0; press < 5000; ++press) {
        presses.press();
        bool enough =
            press >= 400 && (!helps || (presses.compactions() > 0 && presses.placements() > 0));
        if (enough) break;
      }
      samples.push_back({std::string(entry.tile_sheet) + "_" + set.name, s});
    }
  }
  return samples;
}

std::vector<Sample> sample_records() {
  std::vector<Sample> samples;
  for (int shape = 0; shape < static_cast<int>(play::kShapes.size()); ++shape) {
    samples.push_back(
        {std::string(play::shape_entry(shape).tile_sheet) + "_by_hand", hand_made_record(shape)});
  }
  for (Sample& played : played_records()) samples.push_back(std::move(played));
  return samples;
}

std::vector<std::uint8_t> mutate(std::span<const std::uint8_t> save, std::mt19937& random) {
  std::vector<std::uint8_t> file(save.begin(), save.end());
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto any_byte = [&] { return static_cast<std::uint8_t>(random()); };
  if (file.size() != play::kRecordSize) return file;
  GameState s;
  std::copy(file.begin(), file.end(), s.bytes().begin());
  const int newest = play::next_slot(s) + play::kHistorySlots - 1;
  switch (below(10)) {
    case 0:
    case 1:
    case 2:
      for (std::size_t n = 1 + below(4); n > 0; --n) file[below(file.size())] = any_byte();
      break;
    case 3:
    case 4:
      file[kReadFields[below(kReadFields.size())]] = any_byte();
      break;
    case 5:
      file[below(static_cast<std::size_t>(play::shape_entry(s.shape()).traits.cell_count()))] =
          static_cast<std::uint8_t>(below(9));
      break;
    case 6: {
      // The newest records, which undo reads first.
      int slot = (newest - static_cast<int>(below(4))) % play::kHistorySlots;
      file[GameState::slot_offset(slot) + below(play::kSlotSize)] = any_byte();
      break;
    }
    case 7: {
      static constexpr std::array<std::uint16_t, 6> kEdges{0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x0250};
      std::size_t at = kReadFields[below(kReadFields.size())];
      std::uint16_t value = kEdges[below(kEdges.size())];
      file[at] = static_cast<std::uint8_t>(value & 0xFF);
      if (at + 1 < file.size()) file[at + 1] = static_cast<std::uint8_t>(value >> 8);
      break;
    }
    case 8: {
      auto next = static_cast<std::uint16_t>(GameState::slot_offset(
          static_cast<int>(below(static_cast<std::size_t>(play::kHistorySlots)))));
      file[play::offset::kHistoryNext] = static_cast<std::uint8_t>(next & 0xFF);
      file[play::offset::kHistoryNext + 1] = static_cast<std::uint8_t>(next >> 8);
      if (below(2) == 0) file[play::offset::kUndoCount] = static_cast<std::uint8_t>(below(102));
      break;
    }
    default:
      if (below(2) == 0) {
        file.resize(below(file.size()));
      } else {
        file.resize(file.size() + 1 + below(100), any_byte());
      }
      break;
  }
  return file;
}

Presses::Presses(GameState& state, const play::Shape& shape, std::uint32_t seed)
    : state_(state), shape_(shape), random_(seed) {}

void Presses::press() {
  int where = below(6);
  int x = 0;
  int y = 0;
  if (where < 4) {
    x = 8 + below(192);
    y = 4 + below(192);
  } else if (where == 4) {
    // Undo, compaction or the reserve.
    static constexpr std::array<play::panel::Area, 3> kAreas{
        play::panel::kUndoArea, play::panel::kCompactionArea, play::panel::kReserveArea};
    const play::panel::Area& area = kAreas[static_cast<std::size_t>(below(3))];
    x = area.left + below(area.right - area.left + 1);
    y = area.top + below(area.bottom - area.top + 1);
  } else {
    x = below(320);
    y = below(200);
  }
  press_at(x, y);
}

void Presses::press_at(int x, int y) {
  // Every press here is a separate click, the button let go before it.
  play::release_pick(pick_);
  play::Turn turn = play::decide_press(state_, shape_, pick_, x, y);
  switch (turn.kind) {
    case play::Turn::Kind::kSwap:
      if (!turn.paid) play::undo_step(state_, shape_);
      break;
    case play::Turn::Kind::kPlacement:
      ++placements_;
      break;
    case play::Turn::Kind::kUndo:
      play::undo_step(state_, shape_);
      break;
    case play::Turn::Kind::kCompaction:
      if (play::press_compaction(state_, shape_)) ++compactions_;
      break;
    default:
      break;
  }
}

FuzzResult fuzz(long mutants, long soak_every, int presses, std::uint32_t seed) {
  const std::vector<Sample> samples = sample_records();
  const display::ProgramId program = display::ProgramId::kEga;
  const GameState in_progress = hand_made_record(play::kLargeSquares);
  std::mt19937 random(seed);
  FuzzResult result;
  for (long m = 0; m < mutants; ++m) {
    const Sample& sample = samples[static_cast<std::size_t>(m) % samples.size()];
    std::vector<std::uint8_t> file = mutate(sample.state.bytes(), random);
    std::string which =
        sample.name + " mutant " + std::to_string(m) + " (seed " + std::to_string(seed) + ")";
    GameState game = in_progress;
    play::RecordCheck check = play::load_record(game, file, program);
    ++result.mutants;
    if (!check.accepted()) {
      if (!std::ranges::equal(game.bytes(), in_progress.bytes())) {
        result.failure = which + ": refused (" + check.problem + ") but the game changed";
        return result;
      }
      continue;
    }
    ++result.accepted;
    GameState expected;
    std::copy(file.begin(), file.end(), expected.bytes().begin());
    expected.set_level_pointer(game.level_pointer());
    if (!std::ranges::equal(game.bytes(), expected.bytes())) {
      result.failure = which + ": accepted but loaded other bytes than the file's";
      return result;
    }
    const play::ShapeEntry& entry = play::shape_entry(game.shape());
    if (result.accepted % soak_every != 0) continue;
    ++result.soaked;
    Presses player(game, *entry.board, static_cast<std::uint32_t>(random()));
    for (int press = 0; press < presses; ++press) {
      player.press();
      play::RecordCheck after = play::check_record(game.bytes(), program);
      if (!after.accepted()) {
        result.failure = which + ": after press " + std::to_string(press) + ", " + after.problem;
        return result;
      }
    }
  }
  return result;
}

}  // namespace saved_records
