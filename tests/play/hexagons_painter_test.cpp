// What the hexagon board puts on the screen, draw by draw: the zigzag frame, the exchange with
// its mirrored draws and the two pieces between the tiles, the clears, the reserve and the
// undone entries; and, through the real play loop, the reserve's click area, the marks, the
// compaction's redraws and the clock of a new game.
#include "play/hex_tri/hexagons_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "play/score.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

namespace sprites = play::hex_sprites;
using play::Hexagons;
using shell::Next;

const Hexagons& board() {
  return static_cast<const Hexagons&>(*play::shape_entry(play::kHexagons).board);
}

int hex(int row, int column) {
  return Hexagons::cell_at(row, column);
}

// A draw as the tests compare them.
struct Draw {
  int sprite;
  int x;
  int y;
  bool mirrored;
  bool operator==(const Draw&) const = default;
};

void PrintTo(const Draw& d, std::ostream* os) {
  *os << "{" << d.sprite << " at " << d.x << "," << d.y << (d.mirrored ? " mirrored}" : "}");
}

class HexPainter : public ::testing::Test {
 protected:
  HexPainter() {
    rig_.state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptInProgress);
    for (int cell = 0; cell < 108; ++cell) {
      rig_.state.set_cell(cell, static_cast<std::uint8_t>(3 + cell % 4));
    }
    painter_ =
        play::make_hexagons_painter(rig_.services, rig_.state, play::shape_entry(play::kHexagons));
  }

  // The tile-sheet draws made since `from`.
  std::vector<Draw> tile_draws(std::size_t from = 0) const {
    std::vector<Draw> out;
    for (std::size_t i = from; i < rig_.display.drawn.size(); ++i) {
      const Drawn& d = rig_.display.drawn[i];
      if (d.sheet == &rig_.sheets.tiles) out.push_back({d.sprite, d.x, d.y, d.mirrored});
    }
    return out;
  }

  PlayRig rig_;
  std::unique_ptr<play::Painter> painter_;
};

TEST_F(HexPainter, TheBoardSitsInAZigzagFrame) {
  painter_->draw_board();
  std::vector<Draw> drawn = tile_draws();
  ASSERT_EQ(drawn.size(), 2u + 19u + 12u * 11u + 2u + 19u);
  // The top corners and the border: half hexagons mirrored and plain in turn from x 9.
  EXPECT_EQ(drawn[0], (Draw{sprites::kFrameEdge, 8, 4, false}));
  EXPECT_EQ(drawn[1], (Draw{sprites::kTopBorder, 3, 4, true}));
  EXPECT_EQ(drawn[2], (Draw{sprites::kTopBorder, 19, 4, false}));
  EXPECT_EQ(drawn[19], (Draw{sprites::kTopBorder, 183, 4, true}));
  EXPECT_EQ(drawn[20], (Draw{sprites::kFrameEdge, 199, 4, false}));
  // Row 0, even: half a hexagon at the left, cells from x 19, the edge at the right.
  EXPECT_EQ(drawn[21], (Draw{sprites::kFrameHalfCell, 8, 7, false}));
  EXPECT_EQ(drawn[22], (Draw{3, 19, 7, false}));
  EXPECT_EQ(drawn[30], (Draw{3 + 8 % 4, 179, 7, false}));
  EXPECT_EQ(drawn[31], (Draw{sprites::kFrameEdge, 199, 12, false}));
  // Row 1, odd: the edge at the left, cells from x 9, half a hexagon mirrored at the right.
  EXPECT_EQ(drawn[32], (Draw{sprites::kFrameEdge, 8, 27, false}));
  EXPECT_EQ(drawn[33], (Draw{3 + 9 % 4, 9, 22, false}));
  EXPECT_EQ(drawn[42], (Draw{sprites::kFrameHalfCell, 184, 22, true}));
  // The bottom corners and border: plain and mirrored in turn from x 9.
  const std::size_t bottom = 21 + 12 * 11;
  EXPECT_EQ(drawn[bottom], (Draw{sprites::kFrameEdge, 8, 186, false}));
  EXPECT_EQ(drawn[bottom + 1], (Draw{sprites::kBottomBorder, 9, 187, false}));
  EXPECT_EQ(drawn[bottom + 2], (Draw{sprites::kBottomBorder, 13, 187, true}));
  EXPECT_EQ(drawn[bottom + 19], (Draw{sprites::kBottomBorder, 189, 187, false}));
  EXPECT_EQ(drawn.back(), (Draw{sprites::kFrameEdge, 199, 186, false}));
}

// One exchange: the clicked cell and its partner with their colours, and what each of the nine
// frames draws between the moving tiles.
struct ExchangeCase {
  const char* name;
  int a;
  int b;
  std::vector<Draw> pieces;
  // Whether the first (left or upper) tile, and the second, is drawn mirrored up to frame 2.
  bool first_mirrored;
  bool second_mirrored;
  const std::array<sprites::SwapOffsets, 4>* offsets;
  bool horizontal;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
  *os << c.name;
}

class HexExchange : public HexPainter, public ::testing::WithParamInterface<ExchangeCase> {};

// Frames 9 to 6 draw the first tile, the pieces, then the second; frames 5 to 1 the second, the
// pieces, then the first, the colours exchanged. The frame index runs 0, 1, 2, 3, 3, 2, 1, 0,
// and frame 1 shows both plain tiles at their cells.
TEST_P(HexExchange, DrawsBothTilesAroundThePiecesFrameByFrame) {
  const ExchangeCase& c = GetParam();
  play::GameState& state = rig_.state;
  state.set_cell(c.a, 1);
  state.set_cell(c.b, 2);
  play::SwapMove move;
  move.a = c.a;
  move.b = c.b;
  move.a_colour = 1;
  move.b_colour = 2;
  const bool a_first = c.horizontal ? c.a < c.b : c.a / 9 < c.b / 9;
  const int first = a_first ? c.a : c.b;
  const int second = a_first ? c.b : c.a;
  const int first_colour = a_first ? 1 : 2;
  const int second_colour = a_first ? 2 : 1;
  const sprites::SwapTable first_table =
      c.horizontal ? sprites::SwapTable::kHorizontal : sprites::SwapTable::kDiagonalUpper;
  const sprites::SwapTable second_table =
      c.horizontal ? sprites::SwapTable::kHorizontal : sprites::SwapTable::kDiagonalLower;
  const play::Point p1 = board().cell_position(first);
  const play::Point p2 = board().cell_position(second);

  for (int frame = 9; frame >= 1; --frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const std::size_t from = rig_.display.drawn.size();
    painter_->draw_swap_frame(move, frame);
    std::vector<Draw> drawn = tile_draws(from);
    ASSERT_EQ(drawn.size(), c.pieces.size() + 2);
    EXPECT_EQ(std::vector<Draw>(drawn.begin() + 1, drawn.end() - 1), c.pieces);
    const bool before_exchange = frame >= 6;
    const int index = before_exchange ? 9 - frame : frame - 2;
    Draw first_draw{sprites::plain_tile(before_exchange ? first_colour : second_colour), p1.x, p1.y,
                    false};
    Draw second_draw{sprites::plain_tile(before_exchange ? second_colour : first_colour), p2.x,
                     p2.y, false};
    if (frame > 1) {
      const sprites::SwapOffsets& o = (*c.offsets)[static_cast<std::size_t>(index)];
      first_draw = {sprites::swap_frame(first_table, first_draw.sprite, index), p1.x + o.dx1,
                    p1.y + o.dy1, c.first_mirrored};
      second_draw = {sprites::swap_frame(second_table, second_draw.sprite, index), p2.x + o.dx2,
                     p2.y + o.dy2, c.second_mirrored};
    }
    EXPECT_EQ(drawn.front(), before_exchange ? first_draw : second_draw);
    EXPECT_EQ(drawn.back(), before_exchange ? second_draw : first_draw);
  }
}

// Pieces are drawn as the board stood when the exchange began; off the board they are frame
// pieces: above row 0 and below row 11 two border halves, beside the columns half a hexagon.
INSTANTIATE_TEST_SUITE_P(
    Directions, HexExchange,
    ::testing::Values(
        // On screen the left tile is mirrored and the right one plain, whichever was clicked.
        ExchangeCase{"HorizontalOddRow",
                     hex(5, 4),
                     hex(5, 3),
                     {{3 + hex(4, 3) % 4, 79, 67, false}, {3 + hex(6, 3) % 4, 79, 97, false}},
                     true,
                     false,
                     &sprites::kHorizontalOffsets,
                     true},
        ExchangeCase{"HorizontalTopRow",
                     hex(0, 2),
                     hex(0, 3),
                     {{sprites::kTopBorder, 79, 4, false},
                      {sprites::kTopBorder, 63, 4, true},
                      {3 + hex(1, 3) % 4, 69, 22, false}},
                     true,
                     false,
                     &sprites::kHorizontalOffsets,
                     true},
        ExchangeCase{"HorizontalBottomRow",
                     hex(11, 2),
                     hex(11, 3),
                     {{3 + hex(10, 2) % 4, 59, 157, false},
                      {sprites::kBottomBorder, 69, 187, false},
                      {sprites::kBottomBorder, 53, 187, true}},
                     true,
                     false,
                     &sprites::kHorizontalOffsets,
                     true},
        // Down-right: never mirrored; the pieces are the lower tile's left neighbour (here off
        // the board, the left end of its even row) and the upper tile's right neighbour.
        ExchangeCase{"DownRightBesideTheLeftEdge",
                     hex(3, 0),
                     hex(4, 0),
                     {{sprites::kFrameHalfCell, 8, 67, false}, {3 + hex(3, 1) % 4, 29, 52, false}},
                     false,
                     false,
                     &sprites::kDownRightOffsets,
                     false},
        // Down-left: always mirrored; the pieces are the upper tile's left neighbour and the
        // lower tile's right neighbour (here the right end of its odd row).
        ExchangeCase{
            "DownLeftBesideTheRightEdge",
            hex(3, 8),
            hex(2, 8),
            {{3 + hex(2, 7) % 4, 159, 37, false}, {sprites::kFrameHalfCell, 184, 52, true}},
            true,
            true,
            &sprites::kDownLeftOffsets,
            false},
        ExchangeCase{"DownLeftBesideTheLeftEdge",
                     hex(2, 0),
                     hex(3, 0),
                     {{sprites::kFrameHalfCell, 8, 37, false}, {3 + hex(3, 1) % 4, 29, 52, false}},
                     true,
                     true,
                     &sprites::kDownLeftOffsets,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HexPainter, AnExchangeTakesItsPiecesFromTheBoardAsItBegan) {
  play::SwapMove move;
  move.a = hex(5, 3);
  move.b = hex(5, 4);
  move.a_colour = 1;
  move.b_colour = 2;
  rig_.state.set_cell(hex(4, 3), 0);
  painter_->draw_swap_frame(move, 9);
  rig_.state.set_cell(hex(4, 3), 5);
  const std::size_t from = rig_.display.drawn.size();
  painter_->draw_swap_frame(move, 8);
  EXPECT_EQ(tile_draws(from)[1], (Draw{sprites::kEmptyCell, 79, 67, false}));
}

TEST_F(HexPainter, AClearRunsFromTheMarkThroughItsSixFramesToTheEmptyCell) {
  std::vector<int> shown;
  for (int frame = 7; frame >= 0; --frame) {
    painter_->draw_clear_frame({3, {49, 37}}, frame);
    shown.push_back(tile_draws().back().sprite);
  }
  EXPECT_EQ(shown, (std::vector<int>{116, 91, 92, 93, 94, 95, 96, 115}));
}

TEST_F(HexPainter, TheReserveIsDrawnOverItsCoverOrNotAtAll) {
  painter_->draw_reserve();
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.side_panel, 208, 132), std::vector<int>{1});
  EXPECT_TRUE(tile_draws().empty());

  rig_.state.set_option(play::kOptReserve, true);
  const int contents[10] = {0, 1, 2, 3, 4, 5, 6, 1, 2, 0};
  for (int slot = 0; slot < 10; ++slot) {
    rig_.state.set_reserve(slot, static_cast<std::uint8_t>(contents[slot]));
  }
  painter_->draw_reserve();
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.side_panel, 208, 132), (std::vector<int>{1, 1}));
  std::vector<Draw> drawn = tile_draws();
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_EQ(drawn[0], (Draw{sprites::kEmptySlot, 220, 132, false}));
  EXPECT_EQ(drawn[1], (Draw{117, 236, 132, false}));
  EXPECT_EQ(drawn[2], (Draw{118, 212, 144, false}));
  EXPECT_EQ(drawn[9], (Draw{sprites::kEmptySlot, 236, 180, false}));
}

TEST_F(HexPainter, UndoneEntriesShowSmallHexagonsInTheReserveAndCellsOnTheBoard) {
  painter_->draw_undone({212, 156, static_cast<std::uint16_t>(play::offset::kReserve + 4), 5});
  painter_->draw_undone({49, 37, static_cast<std::uint16_t>(hex(2, 1)), 0});
  painter_->draw_undone({49, 37, static_cast<std::uint16_t>(hex(2, 1)), 6});
  EXPECT_EQ(tile_draws(),
            (std::vector<Draw>{
                {121, 212, 156, false}, {sprites::kEmptyCell, 49, 37, false}, {6, 49, 37, false}}));
}

// The loop over the hexagon board, from a prepared position.
class HexLoop : public HexPainter {
 protected:
  void lay_out(std::uint16_t options, const std::vector<std::tuple<int, int, int>>& tiles) {
    rig_.state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | play::kHexagons |
                                                      options | play::kOptInProgress));
    for (int cell = 0; cell < 108; ++cell) rig_.state.set_cell(cell, 0);
    for (auto [row, column, colour] : tiles) {
      rig_.state.set_cell(hex(row, column), static_cast<std::uint8_t>(colour));
    }
    rig_.state.set_remaining_tiles(static_cast<std::uint16_t>(tiles.size()));
    play::clear_history(rig_.state);
    play::reset_score(rig_.state);
  }
  std::function<bool()> after(std::uint64_t idles) {
    auto since = std::make_shared<std::uint64_t>(0);
    return [this, idles, since] {
      if (*since == 0) *since = rig_.machine.idle_calls;
      return rig_.machine.idle_calls >= *since + idles;
    };
  }
  void then_end(std::function<bool()> ready) { rig_.click(280, 100, std::move(ready)); }
  Next continue_game() { return rig_.continue_game(); }
  // The middle of a cell's sprite, and of a reserve slot's.
  static play::Point middle(play::Point at, int size) { return {at.x + size / 2, at.y + size / 2}; }
};

// Left of the first reserve column (x 208 to 211) nothing is picked, and a board press then
// places nothing; from x 212 the slot of the second row is picked and follows the pointer as
// the hover mark over empty cells.
TEST_F(HexLoop, TheReservesClickAreaBeginsAtItsFirstColumn) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  rig_.state.set_reserve(2, 4);
  play::Point empty = middle(board().cell_position(hex(5, 4)), 20);
  rig_.click(209, 150);
  rig_.click(empty.x, empty.y, after(5));
  rig_.click(212, 150, after(5));
  rig_.then(after(5), [&] { rig_.move_to(empty.x, empty.y); });
  rig_.then(after(5), [&] { rig_.move_to(29, 17); });
  // The first panel press puts the tile back, the second one ends the game.
  rig_.click(280, 100, after(5));
  then_end(after(5));
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.reserve(2), 4);
  EXPECT_EQ(rig_.state.undo_count(), 0);
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.tiles, 212, 144),
            (std::vector<int>{120, sprites::kSlotMark, 120}));
  play::Point at = board().cell_position(hex(5, 4));
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.tiles, at.x, at.y),
            (std::vector<int>{sprites::kEmptyCell, sprites::kMark, sprites::kEmptyCell}));
  EXPECT_EQ(rig_.display.last_at(rig_.sheets.tiles, 19, 7), 3) << "no mark on a tile";
}

// The placement's undo draws the small hexagon back into its slot and the cell empty.
TEST_F(HexLoop, UndoingAPlacementShowsTheSmallTileBackAndTheCellEmpty) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  rig_.state.set_reserve(2, 4);
  play::Point cell = middle(board().cell_position(hex(5, 4)), 20);
  rig_.click(212, 150);
  rig_.click(cell.x, cell.y, after(5));
  rig_.click(230, 100, [&] { return rig_.state.undo_count() == 1; });
  then_end([&] { return rig_.state.undo_count() == 0; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.reserve(2), 4);
  EXPECT_EQ(rig_.display.last_at(rig_.sheets.tiles, 212, 144), sprites::reserve_tile(4));
  play::Point at = board().cell_position(hex(5, 4));
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.tiles, at.x, at.y),
            (std::vector<int>{sprites::kEmptyCell, sprites::kMark, 4, sprites::kEmptyCell}));
}

// Timer divisors sent to the speaker, in order.
std::vector<int> divisors(const std::vector<std::pair<std::uint16_t, std::uint8_t>>& writes) {
  std::vector<int> out;
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    if (writes[i].first == 0x42 && writes[i + 1].first == 0x42) {
      out.push_back(writes[i].second | writes[i + 1].second << 8);
      ++i;
    }
  }
  return out;
}

// The rules' example of three cycles: every fall pass redraws the whole board under the siren's
// step, with no halfway picture; the pairs clear at their own cells.
TEST_F(HexLoop, CompactionRedrawsTheBoardAfterEveryFallPass) {
  lay_out(play::kOptCompaction, {{8, 2, 2},
                                 {8, 3, 3},
                                 {8, 4, 1},
                                 {8, 5, 2},
                                 {8, 6, 1},
                                 {9, 2, 3},
                                 {10, 3, 2},
                                 {10, 6, 3},
                                 {11, 6, 1}});
  const std::size_t set_up = 1;
  rig_.click(230, 120);
  then_end([&] { return rig_.state.compaction_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  // The continue entry's board, then one per pass that moved tiles: three, then one.
  EXPECT_EQ(rig_.display.sprites_at(rig_.sheets.tiles, 8, 4).size(), set_up + 4);
  // (11, 2) is cleared in the second cycle, the last to move anything.
  play::Point at = board().cell_position(hex(11, 2));
  std::vector<int> shown = rig_.display.sprites_at(rig_.sheets.tiles, at.x, at.y);
  ASSERT_GE(shown.size(), 8u);
  EXPECT_EQ(std::vector<int>(shown.end() - 8, shown.end()),
            (std::vector<int>{116, 91, 92, 93, 94, 95, 96, sprites::kEmptyCell}));
  EXPECT_EQ(board_of(rig_.state, 108)[static_cast<std::size_t>(hex(11, 4))], 1);
  EXPECT_EQ(rig_.state.remaining_tiles(), 3);
  // The siren opens each cycle and steps back a note for each pass: three, then one.
  std::vector<int> fall_notes;
  for (int d : divisors(rig_.machine.port_writes)) {
    if (d == 40000 || d == 30000) fall_notes.push_back(d);
  }
  EXPECT_EQ(fall_notes, (std::vector<int>{40000, 30000, 40000, 40000}));
}

// Three colours, no helps: the table's first column, 75 seconds; six colours: 210.
TEST_F(HexLoop, ANewGamesClockStartsFromTheHexagonColumnOfTheTable) {
  for (auto [colours, minutes, seconds] : {std::tuple{3, 1, 15}, std::tuple{6, 3, 30}}) {
    PlayRig rig;
    std::uint16_t options = play::kHexagons | play::kOptClock | play::kOptInProgress;
    for (int c = 1; c <= colours; ++c) options |= play::opt_colour(c);
    rig.state.set_options(options);
    rig.state.set_colour_count(static_cast<std::uint8_t>(colours));
    rig.click(280, 100, [&] { return rig.machine.idle_calls > 5; });
    EXPECT_EQ(rig.new_game(), Next::kMainMenu);
    play::ClockDigits d = rig.state.clock();
    EXPECT_EQ(d.hours, 0);
    EXPECT_EQ(10 * d.minutes_tens + d.minutes_units, minutes) << colours << " colours";
    EXPECT_EQ(10 * d.seconds_tens + d.seconds_units, seconds) << colours << " colours";
    EXPECT_EQ(rig.state.remaining_tiles(), 108);
  }
}

}  // namespace
}  // namespace play_test
