// The hexagon board's rules on the game state alone: where the pointer lands, the neighbours
// and their orders, the deals, a swap, a placement, the falls of a compaction and its snapshot.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/compaction.h"
#include "play/hex_tri/hexagons.h"
#include "play/history.h"
#include "play/options.h"
#include "play/random.h"
#include "play/rules.h"
#include "play/score.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;
using play::Hexagons;
using Kind = play::PointerHit::Kind;

int hex(int row, int column) {
  return Hexagons::cell_at(row, column);
}

constexpr int kNone = play::kNoCell;

const Hexagons& board() {
  static const Hexagons hexagons;
  return hexagons;
}

class HexHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(HexHit, LandsOnTheHexagonAndTheSideThePointerIsIn) {
  expect_hit(board(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Points, HexHit,
    ::testing::Values(
        // Offset (10, 10) in cell (0, 0)'s sprite: just below and right of its centre.
        HitCase{"BelowRightOfTheCentre", 29, 17, Kind::kCell, hex(0, 0), hex(1, 1)},
        HitCase{"AboveLeftOfTheCentreIsOffTheBoard", 28, 16, Kind::kCell, hex(0, 0), kNone},
        HitCase{"LeftOfTheFirstEvenCellIsOffTheBoard", 21, 17, Kind::kCell, hex(0, 0), kNone},
        // The top corners of an even row's sprite are the pointed bottoms of the row above.
        HitCase{"TopLeftOfAnEvenRowsSprite", 19, 37, Kind::kCell, hex(1, 0), hex(2, 0)},
        HitCase{"TopRightOfAnEvenRowsSprite", 38, 37, Kind::kCell, hex(1, 1), hex(2, 0)},
        HitCase{"Right", 106, 92, Kind::kCell, hex(5, 4), hex(5, 5)},
        HitCase{"Left", 92, 92, Kind::kCell, hex(5, 4), hex(5, 3)},
        HitCase{"UpRight", 103, 86, Kind::kCell, hex(5, 4), hex(4, 4)},
        HitCase{"UpLeft", 95, 86, Kind::kCell, hex(5, 4), hex(4, 3)},
        HitCase{"DownRight", 103, 98, Kind::kCell, hex(5, 4), hex(6, 4)},
        HitCase{"DownLeft", 95, 98, Kind::kCell, hex(5, 4), hex(6, 3)},
        HitCase{"BelowTheLastRowIsOffTheBoard", 100, 190, Kind::kCell, hex(11, 4), kNone},
        HitCase{"LeftOfTheGridOrigin", 8, 30, Kind::kNothing, kNone, kNone},
        HitCase{"AboveTheGridOrigin", 100, 6, Kind::kNothing, kNone, kNone},
        HitCase{"TheGridOrigin", 9, 7, Kind::kNothing, kNone, kNone},
        HitCase{"TheFrameLeftOfAnEvenRow", 10, 17, Kind::kNothing, kNone, kNone},
        HitCase{"BelowTheBoard", 100, 195, Kind::kNothing, kNone, kNone},
        HitCase{"TheLastColumnOfAnOddRow", 188, 30, Kind::kCell, hex(1, 8), kNone},
        // Right of the last column the side panel begins, on any row, even below the board.
        HitCase{"RightOfAnOddRow", 189, 30, Kind::kSidePanel, kNone, kNone},
        HitCase{"RightOfAnEvenRow", 199, 12, Kind::kSidePanel, kNone, kNone},
        HitCase{"BelowTheBoardOnTheRight", 199, 196, Kind::kSidePanel, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Every pixel of the board's area lands on exactly the hexagon drawn over it: each cell's
// pixels lie in its 20 x 20 sprite and are the 300 of a hexagon, the same on both sides of its
// middle (mirrored pictures cover them alike).
TEST(HexHit, EachCellOwnsTheHexagonOfItsSprite) {
  std::map<int, std::vector<play::Point>> owned;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 208; ++x) {
      play::PointerHit hit = board().hit_test(x, y);
      if (hit.kind == Kind::kCell) owned[hit.cell].push_back({x, y});
    }
  }
  ASSERT_EQ(owned.size(), 108u);
  for (const auto& [cell, pixels] : owned) {
    SCOPED_TRACE(cell);
    play::Point at = board().cell_position(cell);
    EXPECT_EQ(pixels.size(), 300u);
    for (const play::Point& p : pixels) {
      ASSERT_GE(p.x, at.x);
      ASSERT_LT(p.x, at.x + 20);
      ASSERT_GE(p.y, at.y);
      ASSERT_LT(p.y, at.y + 20);
      play::PointerHit mirrored = board().hit_test(2 * at.x + 19 - p.x, p.y);
      ASSERT_EQ(mirrored.cell, cell);
    }
  }
}

struct SlotCase {
  const char* name;
  int x;
  int y;
  int slot;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

class ReserveHit : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ReserveHit, PicksTheSlotWhoseSmallHexagonHoldsThePoint) {
  EXPECT_EQ(board().reserve_slot_at(GetParam().x, GetParam().y), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Points, ReserveHit,
                         ::testing::Values(SlotCase{"FirstSlot", 228, 140, 0},
                                           SlotCase{"SecondSlot", 244, 140, 1},
                                           SlotCase{"FirstOfTheSecondRow", 212, 150, 2},
                                           SlotCase{"LeftOfTheReserveColumns", 211, 150, kNone},
                                           SlotCase{"LeftEdgeOfTheArea", 208, 150, kNone},
                                           SlotCase{"LeftOfTheShiftedFirstRow", 215, 140, kNone},
                                           SlotCase{"RightOfTheSecondRow", 252, 150, kNone},
                                           SlotCase{"PointedBottomOfTheLastRow", 228, 195, 8},
                                           SlotCase{"BesideThePointedBottom", 236, 195, kNone},
                                           SlotCase{"LastSlot", 244, 188, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReserveHit, EachSlotOwnsTheSmallHexagonOfItsSprite) {
  std::map<int, int> owned;
  for (int y = 132; y <= 195; ++y) {
    for (int x = 208; x <= 255; ++x) {
      int slot = board().reserve_slot_at(x, y);
      if (slot == kNone) continue;
      play::Point at = board().reserve_position(slot);
      ASSERT_GE(x, at.x);
      ASSERT_LT(x, at.x + 16);
      ASSERT_GE(y, at.y);
      ASSERT_LT(y, at.y + 16);
      ++owned[slot];
    }
  }
  ASSERT_EQ(owned.size(), 10u);
  for (const auto& [slot, pixels] : owned) EXPECT_EQ(pixels, 192) << "slot " << slot;
}

struct NeighbourCase {
  const char* name;
  int cell;
  std::vector<int> match;
  std::vector<int> place;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
  *os << c.name;
}

class HexNeighbours : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(HexNeighbours, ComeInTheOrderOfEachRule) {
  const NeighbourCase& c = GetParam();
  play::Neighbours match = board().match_neighbours(c.cell);
  play::Neighbours place = board().place_neighbours(c.cell);
  EXPECT_EQ(std::vector<int>(match.begin(), match.end()), c.match);
  EXPECT_EQ(std::vector<int>(place.begin(), place.end()), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, HexNeighbours,
    ::testing::Values(
        // Matching: the upper neighbour of the same index, the other upper one, right, the lower
        // one of the same index, the other lower one, left. Placing: up-left, up-right,
        // down-left, down-right, left, right.
        NeighbourCase{"EvenRow",
                      hex(4, 4),
                      {hex(3, 4), hex(3, 5), hex(4, 5), hex(5, 4), hex(5, 5), hex(4, 3)},
                      {hex(3, 4), hex(3, 5), hex(5, 4), hex(5, 5), hex(4, 3), hex(4, 5)}},
        NeighbourCase{"OddRow",
                      hex(5, 4),
                      {hex(4, 4), hex(4, 3), hex(5, 5), hex(6, 4), hex(6, 3), hex(5, 3)},
                      {hex(4, 3), hex(4, 4), hex(6, 3), hex(6, 4), hex(5, 3), hex(5, 5)}},
        NeighbourCase{"FirstCell",
                      hex(0, 0),
                      {hex(0, 1), hex(1, 0), hex(1, 1)},
                      {hex(1, 0), hex(1, 1), hex(0, 1)}},
        NeighbourCase{"LastOfAnEvenRow",
                      hex(10, 8),
                      {hex(9, 8), hex(11, 8), hex(10, 7)},
                      {hex(9, 8), hex(11, 8), hex(10, 7)}},
        NeighbourCase{
            "FirstOfAnOddRow", hex(11, 0), {hex(10, 0), hex(11, 1)}, {hex(10, 0), hex(11, 1)}},
        NeighbourCase{"LastCell",
                      hex(11, 8),
                      {hex(10, 8), hex(10, 7), hex(11, 7)},
                      {hex(10, 7), hex(10, 8), hex(11, 7)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A seed whose first draw, taken mod 4, picks `order`.
std::uint16_t seed_for_order(int order) {
  for (std::uint16_t seed = 0;; ++seed) {
    play::Random probe;
    probe.set_seed(seed);
    if (probe.next() % 4 == order) return seed;
  }
}

std::uint16_t colours_option(const std::vector<int>& colours) {
  std::uint16_t options = 0;
  for (int c : colours) options |= play::opt_colour(c);
  return options;
}

struct PatternCase {
  const char* name;
  int order;
  std::array<int, 3> sequence;  // S0, S1, S2 for colours 2, 4 and 6
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.name;
}

class ThreeColours : public ::testing::TestWithParam<PatternCase> {};

// Odd rows read S0 S1 S2 S0 ... from the left, even rows S2 S0 S1 ..., by the one draw.
TEST_P(ThreeColours, DealTheFixedPatternThatOneDrawPicks) {
  const PatternCase& c = GetParam();
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kHexagons | colours_option({2, 4, 6})));
  state.set_colour_count(3);
  play::Random random;
  random.set_seed(seed_for_order(c.order));
  board().deal_board(state, random);
  for (int row = 0; row < Hexagons::kRows; ++row) {
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      int index = row % 2 == 1 ? column % 3 : (column + 2) % 3;
      ASSERT_EQ(state.cell(hex(row, column)), c.sequence[static_cast<std::size_t>(index)])
          << row << "," << column;
    }
  }
  EXPECT_EQ(equal_neighbours(state, board()), "");
}

INSTANTIATE_TEST_SUITE_P(Orders, ThreeColours,
                         ::testing::Values(PatternCase{"First", 0, {2, 4, 6}},
                                           PatternCase{"Second", 1, {2, 6, 4}},
                                           PatternCase{"Third", 2, {4, 2, 6}},
                                           PatternCase{"Fourth", 3, {6, 2, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreeColours, OneTwoThreeInTheFirstOrderReadAsTheBoardSays) {
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kHexagons | colours_option({1, 2, 3})));
  state.set_colour_count(3);
  play::Random random;
  random.set_seed(seed_for_order(0));
  board().deal_board(state, random);
  for (int column = 0; column < Hexagons::kColumns; ++column) {
    EXPECT_EQ(state.cell(hex(1, column)), 1 + column % 3);
    EXPECT_EQ(state.cell(hex(0, column)), 1 + (column + 2) % 3);
  }
}

// Four colours or more are drawn at random from the last cell back, each checked against the
// right neighbour and both lower ones, which are all the neighbours already dealt.
TEST(RandomDeal, NeverLeavesEqualNeighboursAcrossTheShiftedRows) {
  const std::vector<std::vector<int>> sets = {
      {1, 2, 3, 4}, {2, 3, 5, 6}, {1, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};
  for (const std::vector<int>& colours : sets) {
    for (std::uint16_t seed = 0; seed < 300; ++seed) {
      GameState state;
      state.set_options(static_cast<std::uint16_t>(play::kHexagons | colours_option(colours)));
      state.set_colour_count(static_cast<std::uint8_t>(colours.size()));
      play::Random random;
      random.set_seed(static_cast<std::uint16_t>(seed * 211));
      board().deal_board(state, random);
      ASSERT_EQ(equal_neighbours(state, board()), "") << "seed " << seed;
      for (int cell = 0; cell < 108; ++cell) {
        ASSERT_TRUE(state.option(play::opt_colour(state.cell(cell)))) << "cell " << cell;
      }
    }
  }
}

// A board in colours 3, 4 and 5 without equal neighbours, for hand-made positions in 1 and 2.
void fill_hex_background(GameState& state) {
  for (int row = 0; row < Hexagons::kRows; ++row) {
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      int index = row % 2 == 1 ? column % 3 : (column + 2) % 3;
      state.set_cell(hex(row, column), static_cast<std::uint8_t>(3 + index));
    }
  }
}

struct Put {
  int row;
  int column;
  int colour;
};

void put(GameState& state, const std::vector<Put>& tiles) {
  for (const Put& t : tiles) {
    state.set_cell(hex(t.row, t.column), static_cast<std::uint8_t>(t.colour));
  }
}

std::vector<int> cells_of(const play::ClearList& cleared) {
  std::vector<int> cells;
  for (const play::ClearedTile& tile : cleared) {
    play::PointerHit hit = board().hit_test(tile.at.x + 10, tile.at.y + 10);
    cells.push_back(hit.cell);
  }
  return cells;
}

// Each moved tile gets two neighbours of its new colour, the most the invariant allows: the
// swap clears 6 tiles and gains 4 points. Around each cell the neighbours go in match order.
TEST(HexSwap, ClearsSixTilesAtMostAndUndoBringsThemBack) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptScore);
  fill_hex_background(state);
  put(state, {{5, 4, 1}, {5, 5, 2}, {4, 3, 2}, {6, 3, 2}, {4, 5, 1}, {6, 5, 1}});
  ASSERT_EQ(equal_neighbours(state, board()), "");
  play::clear_history(state);
  std::vector<std::uint8_t> before = board_of(state, 108);

  play::SwapMove move = play::swap_tiles(state, board(), hex(5, 4), hex(5, 5));
  EXPECT_EQ(move.cleared_neighbours, 4);
  EXPECT_EQ(move.cleared_centres, 2);
  EXPECT_EQ(move.points(), 4);
  EXPECT_EQ(cells_of(move.cleared),
            (std::vector<int>{hex(4, 3), hex(6, 3), hex(5, 4), hex(4, 5), hex(6, 5), hex(5, 5)}));
  for (int cell : cells_of(move.cleared)) EXPECT_EQ(state.cell(cell), 0);
  EXPECT_EQ(equal_neighbours(state, board()), "");

  play::UndoneStep undone = play::undo_step(state, board());
  EXPECT_EQ(undone.kind, play::UndoneStep::Kind::kMove);
  EXPECT_EQ(undone.entry_count, 6);
  EXPECT_EQ(board_of(state, 108), before);
}

// A placed tile looks up-left, up-right, down-left, down-right, left and right; at most three
// of those (every other one around it) can share its colour.
TEST(HexPlacement, ClearsThreeNeighboursInItsOwnOrder) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptReserve | play::kOptScore);
  fill_hex_background(state);
  put(state, {{5, 4, 0}, {4, 3, 1}, {5, 5, 1}, {6, 3, 1}});
  state.set_reserve(7, 1);
  play::reset_score(state);
  state.set_score_tens(1);
  play::sync_gauges(state);
  play::clear_history(state);
  std::vector<std::uint8_t> before = board_of(state, 108);

  std::optional<play::Placement> placement = play::place_reserve_tile(state, board(), 7, hex(5, 4));
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->cleared_neighbours, 3);
  EXPECT_EQ(cells_of(placement->cleared),
            (std::vector<int>{hex(4, 3), hex(6, 3), hex(5, 5), hex(5, 4)}));
  play::score_placement(state, *placement);
  EXPECT_EQ(state.score_tens(), 0);
  EXPECT_EQ(state.score_units(), 3);
  for (int cell : {hex(4, 3), hex(6, 3), hex(5, 5), hex(5, 4)}) EXPECT_EQ(state.cell(cell), 0);
  EXPECT_EQ(state.reserve(7), 0);
  // The slot's entry records the small hexagon's place.
  play::UndoEntry slot_entry = state.undo_entry(0, 1);
  play::Point slot_at = board().reserve_position(7);
  EXPECT_EQ(slot_entry.x, slot_at.x);
  EXPECT_EQ(slot_entry.y, slot_at.y);

  play::undo_step(state, board());
  EXPECT_EQ(board_of(state, 108), before);
  EXPECT_EQ(state.reserve(7), 1);
  EXPECT_EQ(state.score_tens(), 1);
}

struct FallCase {
  const char* name;
  std::vector<Put> before;
  std::vector<Put> after_one_pass;
};

void PrintTo(const FallCase& c, std::ostream* os) {
  *os << c.name;
}

void lay_out(GameState& state, const std::vector<Put>& tiles) {
  for (int cell = 0; cell < 108; ++cell) state.set_cell(cell, 0);
  put(state, tiles);
}

std::vector<std::uint8_t> laid_out(const std::vector<Put>& tiles) {
  GameState state;
  lay_out(state, tiles);
  return board_of(state, 108);
}

class HexFalls : public ::testing::TestWithParam<FallCase> {};

TEST_P(HexFalls, MoveEachTileOneRowDownPerPass) {
  GameState state;
  lay_out(state, GetParam().before);
  EXPECT_TRUE(board().has_room_to_fall(state));
  EXPECT_TRUE(board().mark_falls(state));
  EXPECT_EQ(board_of(state, 108), laid_out(GetParam().after_one_pass));
  EXPECT_EQ(first_marked_cell(state, 108), -1) << "the falls mark nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HexFalls,
    ::testing::Values(
        // The lower cell of the same index is tried first: down-left from an even row,
        // down-right from an odd one.
        FallCase{"EvenRowFallsDownLeft", {{10, 4, 1}}, {{11, 4, 1}}},
        FallCase{"OddRowFallsDownRight", {{9, 4, 1}}, {{10, 4, 1}}},
        FallCase{"EvenRowOtherwiseDownRight", {{10, 4, 1}, {11, 4, 2}}, {{11, 5, 1}, {11, 4, 2}}},
        FallCase{"OddRowOtherwiseDownLeft",
                 {{9, 4, 1}, {10, 4, 2}, {11, 4, 3}, {11, 5, 4}},
                 {{10, 3, 1}, {10, 4, 2}, {11, 4, 3}, {11, 5, 4}}},
        // Down-left of an odd row's first cell lies off the board; only the last tile falls.
        FallCase{"OddRowsFirstColumnHasNoDownLeft",
                 {{9, 0, 1}, {10, 0, 2}, {11, 0, 3}, {11, 1, 4}, {10, 8, 5}},
                 {{9, 0, 1}, {10, 0, 2}, {11, 0, 3}, {11, 1, 4}, {11, 8, 5}}},
        // A tile drops into a cell emptied earlier in the same pass, one row at most.
        FallCase{"AStackMovesOneRowEach",
                 {{8, 4, 1}, {9, 4, 2}, {10, 4, 3}},
                 {{9, 4, 1}, {10, 4, 2}, {11, 4, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HexFalls, OnlyGapsInTheTopRowLeaveNothingToFall) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptCompaction);
  fill_hex_background(state);
  put(state, {{0, 0, 0}, {0, 4, 0}, {0, 8, 0}});
  EXPECT_FALSE(board().has_room_to_fall(state));
  EXPECT_FALSE(play::compaction_acts(state, board()));
  // A gap under the second row: the tile up-left of it has room.
  put(state, {{1, 4, 0}});
  EXPECT_TRUE(play::compaction_acts(state, board()));
}

// The falls bring a 2 next to a 2, then 1s together, each removal letting the tiles above fall
// again; a last cycle finds the board still. Six tiles in all gain one point.
TEST(HexCompaction, FallsAndPairsRunCycleAfterCycle) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptCompaction |
                    play::kOptScore);
  play::reset_score(state);
  state.set_score_hundreds(1);
  play::sync_gauges(state);
  play::clear_history(state);
  lay_out(state, {{8, 2, 2},
                  {8, 3, 3},
                  {8, 4, 1},
                  {8, 5, 2},
                  {8, 6, 1},
                  {9, 2, 3},
                  {10, 3, 2},
                  {10, 6, 3},
                  {11, 6, 1}});
  ASSERT_EQ(equal_neighbours(state, board()), "");
  ASSERT_TRUE(play::compaction_acts(state, board()));
  std::vector<std::uint8_t> before = board_of(state, 108);

  play::CompactionResult result = play::compact_board(state, board());
  EXPECT_EQ(result.fall_cycles, 3);
  EXPECT_EQ(result.fall_cleared, 6);
  EXPECT_EQ(board_of(state, 108), laid_out({{11, 4, 1}, {11, 5, 2}, {11, 7, 3}}));
  EXPECT_EQ(state.score_hundreds(), 0);
  EXPECT_EQ(state.score_units(), 1);

  // One undo gives back the board of before, from the two-slot snapshot, and the bead.
  play::UndoneStep undone = play::undo_step(state, board());
  EXPECT_EQ(undone.kind, play::UndoneStep::Kind::kSnapshot);
  EXPECT_EQ(board_of(state, 108), before);
  EXPECT_EQ(state.score_hundreds(), 1);
  EXPECT_EQ(state.score_units(), 0);
  EXPECT_EQ(state.compaction_count(), 1) << "undo does not give back the use";
}

// Two slots: cells 0 to 59, then cells 60 to 107 in the first 48 bytes of the second, whose
// first byte carries the flag that it is no undo point; the score goes at its end.
TEST(HexSnapshot, FillsTwoSlotsAndLeavesTheRestOfTheSecondAlone) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptCompaction);
  play::clear_history(state);
  for (int slot = 0; slot < play::kHistorySlots; ++slot) {
    std::size_t at = GameState::slot_offset(slot);
    state.set_byte(at, 0);
    for (std::size_t b = 48; b < 57; ++b) state.set_byte(at + b, 0xA5);
  }
  state.set_undo_count(100);
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(99)));
  for (int cell = 0; cell < 108; ++cell)
    state.set_cell(cell, static_cast<std::uint8_t>(1 + cell % 6));
  state.set_score_units(4);
  state.set_score_tens(5);
  state.set_score_hundreds(6);

  play::write_snapshot(state, board());
  const std::size_t first = GameState::slot_offset(99);
  const std::size_t second = GameState::slot_offset(0);
  EXPECT_EQ(state.byte(first), state.cell(0));
  EXPECT_EQ(state.byte(first + 59), state.cell(59));
  EXPECT_EQ(state.byte(second), state.cell(60) | play::kNotUndoPoint);
  EXPECT_EQ(state.byte(second + 47), state.cell(107));
  for (std::size_t b = 48; b < 57; ++b) EXPECT_EQ(state.byte(second + b), 0xA5) << b;
  EXPECT_EQ(state.byte(second + 57), 4);
  EXPECT_EQ(state.byte(second + 58), 5);
  EXPECT_EQ(state.byte(second + 59), 6);
  EXPECT_EQ(state.history_next(), GameState::slot_offset(1));
  EXPECT_EQ(state.undo_count(), 99) << "one undo point written over two";
  EXPECT_EQ(count_undo_points(state), 99);
}

}  // namespace
}  // namespace play_test
