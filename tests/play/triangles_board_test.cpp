// The triangle board's rules: where the pointer lands, the neighbours, the deal, a swap and a
// placement with what they record, the falls of a compaction and the clock's start.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "play/clock_rules.h"
#include "play/compaction.h"
#include "play/hex_tri/triangles.h"
#include "play/history.h"
#include "play/options.h"
#include "play/rules.h"
#include "play/score.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;
using play::Triangles;
using Kind = play::PointerHit::Kind;
constexpr int kNone = play::kNoCell;
constexpr std::uint8_t kRight = play::kOrientRight;

int cell(int row, int column) {
  return Triangles::cell_of(row, column);
}

const Triangles& board() {
  static const Triangles shape;
  return shape;
}

class TrianglesHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(TrianglesHit, MapsThePointerToATriangleAndTheNeighbourItsPartNames) {
  expect_hit(board(), GetParam());
}

// Cell (0, 0) points left: its sprite is at (14, 7), its vertical side at x 33, its point at
// x 14 on rows 16 and 17. Cell (0, 1) beside it points right; cell (1, 0) below points right.
INSTANTIATE_TEST_SUITE_P(
    Pixels, TrianglesHit,
    ::testing::Values(
        HitCase{"DownFromTheFirstCell", 24, 17, Kind::kCell, 0, 9},
        HitCase{"RightFromTheFirstCell", 32, 17, Kind::kCell, 0, 1},
        HitCase{"UpFromCellTen", 34, 27, Kind::kCell, 10, 1},
        HitCase{"LeftOffTheBoard", 20, 27, Kind::kCell, 9, kNone},
        HitCase{"AboveRowZero", 20, 8, Kind::kNothing, kNone, kNone},
        HitCase{"LeftOfTheBoard", 13, 50, Kind::kNothing, kNone, kNone},
        HitCase{"AboveTheGrid", 50, 5, Kind::kNothing, kNone, kNone},
        HitCase{"OnTheFirstCellsUpperSide", 24, 11, Kind::kCell, 0, kNone},
        HitCase{"JustAboveTheFirstCellsUpperSide", 23, 11, Kind::kNothing, kNone, kNone},
        HitCase{"UpperPartBesideTheVerticalSide", 33, 7, Kind::kCell, 0, 1},
        HitCase{"UpperPartBesideTheSlantedSide", 32, 7, Kind::kCell, 0, kNone},
        HitCase{"JustBelowTheFirstCellsLowerSide", 23, 22, Kind::kCell, 9, 0},
        HitCase{"OnTheFirstCellsLowerSide", 24, 22, Kind::kCell, 0, 9},
        HitCase{"LowerPartBesideTheVerticalSide", 27, 17, Kind::kCell, 0, 1},
        HitCase{"LowerPartBesideTheSlantedSide", 26, 17, Kind::kCell, 0, 9},
        HitCase{"RightPointingUpperPartNearItsVerticalSide", 34, 29, Kind::kCell, 19, 18},
        HitCase{"RightPointingUpperPartNearItsSlantedSide", 35, 30, Kind::kCell, 19, 10},
        HitCase{"RightPointingLowerPartNearItsSlantedSide", 39, 19, Kind::kCell, 1, 10},
        HitCase{"RightPointingLowerPartNearItsVerticalSide", 39, 18, Kind::kCell, 1, 0},
        HitCase{"LastRowDownIsOffTheBoard", 24, 182, Kind::kCell, 135, kNone},
        HitCase{"BelowTheLastRowsPoint", 24, 192, Kind::kNothing, kNone, kNone},
        HitCase{"BelowTheLastBandOnTheBoard", 100, 193, Kind::kNothing, kNone, kNone},
        HitCase{"LastColumnRightIsOffTheBoard", 193, 100, Kind::kCell, 80, kNone},
        HitCase{"FirstColumnOfThePanel", 194, 100, Kind::kSidePanel, kNone, kNone},
        HitCase{"UndoButtonTopRow", 208, 91, Kind::kSidePanel, kNone, kNone},
        HitCase{"ReserveRow193", 230, 193, Kind::kSidePanel, kNone, kNone},
        HitCase{"ReserveRow195", 250, 195, Kind::kSidePanel, kNone, kNone},
        HitCase{"PanelBelowTheReserve", 230, 199, Kind::kSidePanel, kNone, kNone},
        HitCase{"TopLeftOfTheScreen", 0, 0, Kind::kNothing, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlotCase {
  const char* name;
  int x;
  int y;
  int slot;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

class TrianglesReserveHit : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TrianglesReserveHit, PicksTheSlotWhoseTriangleHoldsThePoint) {
  EXPECT_EQ(board().reserve_slot_at(GetParam().x, GetParam().y), GetParam().slot);
}

// Slot 0 points left at (212, 132), slot 1 right at (232, 132); slot 8 points left at (212, 176).
INSTANTIATE_TEST_SUITE_P(Pixels, TrianglesReserveHit,
                         ::testing::Values(SlotCase{"LeftOfTheTriangles", 211, 150, kNone},
                                           SlotCase{"RightOfTheTriangles", 252, 150, kNone},
                                           SlotCase{"FirstSlot", 230, 133, 0},
                                           SlotCase{"AboveTheFirstSlot", 213, 133, kNone},
                                           SlotCase{"ThirdSlotsVerticalSide", 212, 143, 2},
                                           SlotCase{"FirstSlotsVerticalSide", 231, 143, 0},
                                           SlotCase{"SecondSlotsVerticalSide", 232, 143, 1},
                                           SlotCase{"FourthSlotsVerticalSide", 251, 152, 3},
                                           SlotCase{"NinthSlotOnRow193", 226, 193, 8},
                                           SlotCase{"BelowTheNinthSlotOnRow193", 225, 193, kNone},
                                           SlotCase{"TenthSlotOnRow195", 233, 195, 9},
                                           SlotCase{"BelowTheTenthSlotOnRow195", 237, 195, kNone},
                                           SlotCase{"TenthSlotOnRow194", 232, 194, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixels of a triangle's sprite: 20 rows two pixels wider, then narrower, each row; a
// right-pointing one from its left edge, a left-pointing one from its right edge.
bool in_sprite(int i, int j, bool right) {
  if (i < 0 || j < 0 || i >= 20 || j >= 20) return false;
  int width = j < 10 ? 2 * j + 2 : 40 - 2 * j;
  return right ? i < width : i >= 20 - width;
}

TEST(Triangles, EveryPixelOfTheBoardSelectsTheCellWhoseSpriteCoversIt) {
  std::map<int, std::set<std::pair<int, int>>> pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 194; ++x) {
      play::PointerHit hit = board().hit_test(x, y);
      ASSERT_NE(hit.kind, Kind::kSidePanel) << x << "," << y;
      if (hit.kind == Kind::kCell) pixels[hit.cell].insert({x, y});
    }
  }
  ASSERT_EQ(pixels.size(), 144u);
  for (auto& [c, set] : pixels) {
    SCOPED_TRACE(c);
    play::Point at = board().cell_position(c);
    bool right = Triangles::cell_points_right(c);
    EXPECT_EQ(set.size(), 220u);
    for (auto [x, y] : set) EXPECT_TRUE(in_sprite(x - at.x, y - at.y, right)) << x << "," << y;
  }
}

TEST(Triangles, EveryPixelOfTheReserveSelectsTheSlotWhoseSpriteCoversIt) {
  for (int y = 132; y <= 195; ++y) {
    for (int x = 208; x <= 255; ++x) {
      int slot = board().reserve_slot_at(x, y);
      int expected = kNone;
      for (int k = 0; k < 10; ++k) {
        play::Point at = board().reserve_position(k);
        if (in_sprite(x - at.x, y - at.y, Triangles::slot_points_right(k))) expected = k;
      }
      EXPECT_EQ(slot, expected) << x << "," << y;
    }
  }
}

TEST(Triangles, CellsPointLeftAndRightInTurnAndSitOnTheirGrid) {
  EXPECT_FALSE(Triangles::cell_points_right(cell(0, 0)));
  EXPECT_TRUE(Triangles::cell_points_right(cell(0, 1)));
  EXPECT_TRUE(Triangles::cell_points_right(cell(1, 0)));
  EXPECT_TRUE(Triangles::cell_points_right(cell(15, 8)));
  EXPECT_EQ(board().cell_position(cell(0, 0)).x, 14);
  EXPECT_EQ(board().cell_position(cell(0, 0)).y, 7);
  EXPECT_EQ(board().cell_position(cell(15, 8)).x, 174);
  EXPECT_EQ(board().cell_position(cell(15, 8)).y, 172);
  EXPECT_EQ(board().reserve_position(9).x, 232);
  EXPECT_EQ(board().reserve_position(9).y, 176);
  std::vector<int> right_slots;
  for (int k = 0; k < 10; ++k) {
    if (Triangles::slot_points_right(k)) right_slots.push_back(k);
  }
  EXPECT_EQ(right_slots, (std::vector<int>{1, 2, 5, 6, 9}));
}

TEST(Triangles, EntriesOfRightPointingCellsAndSlotsCarryTheOrientationBit) {
  const std::size_t reserve = play::offset::kReserve;
  EXPECT_EQ(board().entry_tag(play::offset::kBoard + cell(0, 0)), 0);
  EXPECT_EQ(board().entry_tag(play::offset::kBoard + cell(0, 1)), kRight);
  EXPECT_EQ(board().entry_tag(play::offset::kBoard + cell(15, 8)), kRight);
  EXPECT_EQ(board().entry_tag(play::offset::kBoard + cell(15, 7)), 0);
  EXPECT_EQ(board().entry_tag(reserve + 0), 0);
  EXPECT_EQ(board().entry_tag(reserve + 1), kRight);
  EXPECT_EQ(board().entry_tag(reserve + 2), kRight);
  EXPECT_EQ(board().entry_tag(reserve + 3), 0);
  EXPECT_EQ(board().entry_tag(reserve + 9), kRight);
  // The cells and slots beyond this board's are no cells of it.
  EXPECT_EQ(board().entry_tag(play::offset::kBoard + 145), 0);
  EXPECT_EQ(board().entry_tag(reserve + 11), 0);
}

std::vector<int> neighbours_of(int c, bool placing) {
  play::Neighbours n = placing ? board().place_neighbours(c) : board().match_neighbours(c);
  return {n.begin(), n.end()};
}

TEST(Triangles, NeighboursAreUpDownThenAcrossTheVerticalSideForMatchingAndPlacing) {
  struct Case {
    int row, column;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {5, 4, {cell(4, 4), cell(6, 4), cell(5, 3)}},
      {6, 4, {cell(5, 4), cell(7, 4), cell(6, 5)}},
      {0, 0, {cell(1, 0), cell(0, 1)}},
      {0, 8, {cell(1, 8)}},
      {1, 0, {cell(0, 0), cell(2, 0)}},
      {15, 0, {cell(14, 0)}},
      {15, 8, {cell(14, 8), cell(15, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(neighbours_of(cell(c.row, c.column), false), c.expected);
    EXPECT_EQ(neighbours_of(cell(c.row, c.column), true), c.expected);
  }
}

void enable_colours(GameState& state, std::initializer_list<int> colours) {
  std::uint16_t options = static_cast<std::uint16_t>(
      (state.options() & ~play::kOptColours & ~play::kOptShape) | play::kTriangles);
  for (int c : colours) options |= play::opt_colour(c);
  state.set_options(options);
  state.set_colour_count(static_cast<std::uint8_t>(colours.size()));
}

TEST(TrianglesDeal, TwoColoursGiveEveryRightPointingCellOneAndEveryLeftPointingCellTheOther) {
  for (std::uint16_t seed : {0, 1, 777, 40000, 65535}) {
    SCOPED_TRACE(seed);
    GameState state;
    enable_colours(state, {2, 5});
    play::Random random;
    random.set_seed(seed);
    play::deal_new_game(state, board(), random);
    EXPECT_EQ(state.remaining_tiles(), 144);
    const int right_colour = state.cell(cell(0, 1));
    const int left_colour = state.cell(cell(0, 0));
    EXPECT_NE(right_colour, left_colour);
    for (int c = 0; c < 144; ++c) {
      EXPECT_EQ(state.cell(c), Triangles::cell_points_right(c) ? right_colour : left_colour) << c;
    }
  }
}

TEST(TrianglesDeal, MoreColoursLeaveNoEqualNeighboursButMayRepeatAcrossAPoint) {
  int equal_across_a_point = 0;
  for (int colours = 3; colours <= 6; ++colours) {
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
      GameState state;
      enable_colours(state, {1, 2, 3, 4, 5, 6});
      std::vector<int> on{1, 2, 3, 4, 5, 6};
      on.resize(static_cast<std::size_t>(colours));
      std::uint16_t options = state.options() & ~play::kOptColours;
      for (int c : on) options |= play::opt_colour(c);
      state.set_options(options);
      state.set_colour_count(static_cast<std::uint8_t>(colours));
      play::Random random;
      random.set_seed(static_cast<std::uint16_t>(seed * 331 + colours));
      board().deal_board(state, random);
      ASSERT_EQ(equal_neighbours(state, board()), "") << colours << " colours, seed " << seed;
      for (int c = 0; c < 144; ++c) {
        ASSERT_GE(state.cell(c), 1);
        ASSERT_TRUE(state.option(play::opt_colour(state.cell(c))));
        // A right-pointing cell touches the cell to its right at its point only.
        if (Triangles::cell_points_right(c) && c % 9 < 8 && state.cell(c) == state.cell(c + 1)) {
          ++equal_across_a_point;
        }
      }
    }
  }
  EXPECT_GT(equal_across_a_point, 0);
}

// A board of colours 3 to 6 without equal neighbours, for hand-made positions in 1 and 2.
void fill_background(GameState& state) {
  enable_colours(state, {3, 4, 5, 6});
  play::Random random;
  random.set_seed(1234);
  board().deal_board(state, random);
  enable_colours(state, {1, 2, 3, 4, 5, 6});
}

struct Placed {
  int row, column, colour;
};

void put(GameState& state, std::initializer_list<Placed> tiles) {
  for (const Placed& t : tiles) {
    state.set_cell(cell(t.row, t.column), static_cast<std::uint8_t>(t.colour));
  }
}

std::uint8_t tagged(int c, int colour) {
  return static_cast<std::uint8_t>(colour | (Triangles::cell_points_right(c) ? kRight : 0));
}

TEST(TrianglesSwap, AVerticalSwapWhoseTilesEachMeetTwoOfTheirColourClearsSixAndUndoesWhole) {
  GameState state;
  fill_background(state);
  // (6, 4) points left with (6, 5) beside it; (7, 4) points right with (7, 3) beside it.
  put(state, {{6, 4, 1}, {7, 4, 2}, {5, 4, 2}, {6, 5, 2}, {8, 4, 1}, {7, 3, 1}});
  ASSERT_EQ(equal_neighbours(state, board()), "");
  play::clear_history(state);
  state.set_options(state.options() | play::kOptScore);
  play::reset_score(state);
  const GameState before = state;

  play::SwapMove move = play::swap_tiles(state, board(), cell(6, 4), cell(7, 4));
  EXPECT_EQ(move.cleared_neighbours, 4);
  EXPECT_EQ(move.cleared_centres, 2);
  EXPECT_EQ(move.points(), 4);
  ASSERT_EQ(move.cleared.size(), 6);
  for (int c : {cell(6, 4), cell(7, 4), cell(5, 4), cell(6, 5), cell(8, 4), cell(7, 3)}) {
    EXPECT_EQ(state.cell(c), 0) << c;
  }
  // Every cleared tile and every entry says which way its cell points.
  const std::vector<std::pair<int, int>> cleared{{cell(5, 4), 2}, {cell(6, 5), 2}, {cell(6, 4), 2},
                                                 {cell(8, 4), 1}, {cell(7, 3), 1}, {cell(7, 4), 1}};
  for (std::size_t i = 0; i < cleared.size(); ++i) {
    const play::ClearedTile& tile = *(move.cleared.begin() + i);
    EXPECT_EQ(tile.colour, tagged(cleared[i].first, cleared[i].second)) << i;
    EXPECT_EQ(tile.at.x, board().cell_position(cleared[i].first).x);
    EXPECT_EQ(tile.at.y, board().cell_position(cleared[i].first).y);
  }
  const std::vector<std::pair<int, int>> entries{{cell(5, 4), 2}, {cell(6, 5), 2}, {cell(6, 4), 1},
                                                 {cell(8, 4), 1}, {cell(7, 3), 1}, {cell(7, 4), 2}};
  EXPECT_EQ(state.byte(GameState::slot_offset(0)), 4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    play::UndoEntry e = state.undo_entry(0, static_cast<int>(i));
    EXPECT_EQ(e.cell_offset, play::offset::kBoard + entries[i].first) << i;
    EXPECT_EQ(e.content, tagged(entries[i].first, entries[i].second)) << i;
  }

  play::UndoneStep undone = play::undo_step(state, board());
  ASSERT_EQ(undone.kind, play::UndoneStep::Kind::kMove);
  EXPECT_EQ(undone.entry_count, 6);
  EXPECT_EQ(board_of(state, 144), board_of(before, 144)) << "undo stores contents without the bit";
  EXPECT_EQ(undone.entries[5].content, tagged(cell(7, 4), 2)) << "and draws by it";
}

TEST(TrianglesSwap, CellsThatTouchOnlyAtTheirPointsStay) {
  GameState state;
  fill_background(state);
  // (3, 4) points right; (3, 5) touches it at its point only. Exchanging (3, 4) with (2, 4)
  // brings colour 1 to (3, 4), beside a 1 at (3, 5) that is no neighbour.
  put(state, {{2, 4, 1}, {3, 4, 2}, {3, 5, 1}});
  ASSERT_EQ(equal_neighbours(state, board()), "");
  play::clear_history(state);
  play::SwapMove move = play::swap_tiles(state, board(), cell(2, 4), cell(3, 4));
  EXPECT_TRUE(move.cleared.empty());
  EXPECT_EQ(state.cell(cell(3, 4)), 1);
  EXPECT_EQ(state.cell(cell(3, 5)), 1);
}

TEST(TrianglesPlacement, ATileBetweenThreeOfItsColourClearsThemAndUndoesIntoItsSlot) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    GameState state;
    fill_background(state);
    // (6, 4) points left: up (5, 4), down (7, 4), beside it (6, 5).
    put(state, {{6, 4, 0}, {5, 4, 1}, {7, 4, 1}, {6, 5, 1}});
    ASSERT_EQ(equal_neighbours(state, board()), "");
    state.set_options(state.options() | play::kOptReserve);
    state.set_reserve(slot, 1);
    play::clear_history(state);
    const GameState before = state;

    std::optional<play::Placement> placed =
        play::place_reserve_tile(state, board(), slot, cell(6, 4));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->cleared_neighbours, 3);
    EXPECT_EQ(placed->cleared.size(), 4);
    for (int c : {cell(6, 4), cell(5, 4), cell(7, 4), cell(6, 5)}) EXPECT_EQ(state.cell(c), 0);
    EXPECT_EQ(state.reserve(slot), 0);
    const std::uint8_t slot_bit = Triangles::slot_points_right(slot) ? kRight : 0;
    const std::vector<std::pair<std::size_t, std::uint8_t>> entries{
        {play::offset::kBoard + cell(6, 4), tagged(cell(6, 4), 0)},
        {play::offset::kReserve + slot, static_cast<std::uint8_t>(1 | slot_bit)},
        {play::offset::kBoard + cell(5, 4), tagged(cell(5, 4), 1)},
        {play::offset::kBoard + cell(7, 4), tagged(cell(7, 4), 1)},
        {play::offset::kBoard + cell(6, 5), tagged(cell(6, 5), 1)},
        {play::offset::kBoard + cell(6, 4), tagged(cell(6, 4), 1)}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
      play::UndoEntry e = state.undo_entry(0, static_cast<int>(i));
      EXPECT_EQ(e.cell_offset, entries[i].first) << i;
      EXPECT_EQ(e.content, entries[i].second) << i;
    }
    play::Point at = board().reserve_position(slot);
    EXPECT_EQ(state.undo_entry(0, 1).x, at.x);
    EXPECT_EQ(state.undo_entry(0, 1).y, at.y);

    play::UndoneStep undone = play::undo_step(state, board());
    EXPECT_EQ(undone.entry_count, 5) << "the animation's entry is not replayed";
    EXPECT_EQ(board_of(state, 144), board_of(before, 144));
    EXPECT_EQ(state.reserve(slot), 1);
  }
}

TEST(TrianglesCompaction, FallsThenClearsThenFallsAgainAndUndoesInOneStep) {
  GameState state;
  for (int c = 0; c < 144; ++c) state.set_cell(c, 0);
  // Column 1 from the bottom: 1, a gap, 1, 3; (15, 2) beside the bottom cell holds 3.
  put(state, {{15, 1, 1}, {13, 1, 1}, {12, 1, 3}, {15, 2, 3}});
  ASSERT_EQ(equal_neighbours(state, board()), "");
  enable_colours(state, {1, 2, 3, 4, 5, 6});
  state.set_options(state.options() | play::kOptCompaction | play::kOptScore);
  play::reset_score(state);
  state.set_score_hundreds(1);
  play::sync_gauges(state);
  play::clear_history(state);
  const GameState before = state;
  ASSERT_TRUE(play::compaction_acts(state, board()));

  play::CompactionResult result = play::compact_board(state, board());
  // The two 1s meet and go; the 3 then falls two rows beside the other 3, and both go.
  EXPECT_EQ(result.fall_cleared, 4);
  EXPECT_EQ(result.fall_cycles, 3);
  EXPECT_EQ(play::count_tiles(state, board()).total, 0);
  EXPECT_EQ(state.score_hundreds(), 0);
  EXPECT_EQ(state.score_units(), 1) << "four tiles gain a point";
  EXPECT_EQ(state.undo_count(), 1);
  EXPECT_EQ(play::next_slot(state), 3) << "a snapshot of three slots";

  play::UndoneStep undone = play::undo_step(state, board());
  EXPECT_EQ(undone.kind, play::UndoneStep::Kind::kSnapshot);
  EXPECT_EQ(board_of(state, 144), board_of(before, 144));
  EXPECT_EQ(state.score_hundreds(), 1);
  EXPECT_EQ(state.score_units(), 0);
  EXPECT_EQ(state.undo_count(), 0);
  EXPECT_EQ(state.compaction_count(), 1) << "undo keeps the use";
}

TEST(TrianglesCompaction, GapsOnlyAtTheTopsOfTheColumnsLeaveNothingToFall) {
  GameState state;
  for (int c = 0; c < 144; ++c) state.set_cell(c, static_cast<std::uint8_t>(c < 9 ? 0 : 1));
  enable_colours(state, {1, 2});
  state.set_options(state.options() | play::kOptCompaction);
  EXPECT_FALSE(play::compaction_acts(state, board()));
  state.set_cell(cell(15, 3), 0);
  EXPECT_TRUE(play::compaction_acts(state, board()));
  // A gap in the last row with only its own column's row above: the row 14 tile falls.
  EXPECT_TRUE(board().mark_falls(state));
  EXPECT_EQ(first_marked_cell(state, 144), cell(1, 3));
  board().shift_falls(state);
  EXPECT_EQ(state.cell(cell(0, 3)), 0);
  EXPECT_EQ(state.cell(cell(1, 3)), 0);
  EXPECT_EQ(state.cell(cell(15, 3)), 1);
  EXPECT_EQ(first_marked_cell(state, 144), -1);
}

TEST(TrianglesClock, StartsFromTheSquareBoardsColumnsOfTheTable) {
  struct Case {
    std::uint16_t helps;
    int colours;
    int seconds;
  };
  const Case cases[] = {
      {0, 6, 210},
      {play::kOptScore, 2, 75},
      {play::kOptReserve | play::kOptCompaction | play::kOptScore, 5, 480},
      {play::kOptReserve | play::kOptCompaction | play::kOptScore, 6, 480},
      {play::kOptCompaction, 3, 180},
  };
  for (const Case& c : cases) {
    GameState state;
    std::vector<int> on{1, 2, 3, 4, 5, 6};
    on.resize(static_cast<std::size_t>(c.colours));
    std::uint16_t options = play::kOptSound | play::kOptClock | c.helps | play::kTriangles;
    for (int colour : on) options |= play::opt_colour(colour);
    state.set_options(options);
    state.set_colour_count(static_cast<std::uint8_t>(c.colours));
    EXPECT_EQ(play::clock_start_seconds(state, board()), c.seconds);
    play::start_clock(state, board());
    play::ClockDigits d = state.clock();
    EXPECT_EQ(d.hours * 3600 + (d.minutes_tens * 10 + d.minutes_units) * 60 + d.seconds_tens * 10 +
                  d.seconds_units,
              c.seconds);
  }
}

}  // namespace
}  // namespace play_test
