// What the triangle board draws, sprite by sprite: cells in both orientations, the frame, the
// exchanges of each direction frame by frame, the clears, the falls, the reserve and the marks.
#include "play/hex_tri/triangles_painter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "play/hex_tri/triangle_sprites.h"
#include "play/options.h"
#include "play/rules.h"
#include "play/shapes.h"
#include "tests/play/play_rig.h"

namespace play_test {
namespace {

namespace tri = play::tri;
using play::Triangles;

// One draw from the tile sheet: the sprite, where, and whether mirrored.
struct TileDraw {
  int sprite;
  int x;
  int y;
  bool mirrored;
  bool operator==(const TileDraw&) const = default;
};

void PrintTo(const TileDraw& d, std::ostream* os) {
  *os << d.sprite << "@" << d.x << "," << d.y << (d.mirrored ? " mirrored" : "");
}

class TrianglesPainting : public ::testing::Test {
 protected:
  TrianglesPainting()
      : shape_(static_cast<const Triangles&>(*play::shape_entry(play::kTriangles).board)),
        painter_(rig_.services, rig_.state, shape_) {
    rig_.state.set_options(play::kOptionsAtStart | play::kTriangles);
  }

  // The tile-sheet draws from the `from`th draw on.
  std::vector<TileDraw> tile_draws(std::size_t from = 0) const {
    std::vector<TileDraw> out;
    for (std::size_t i = from; i < rig_.display.drawn.size(); ++i) {
      const Drawn& d = rig_.display.drawn[i];
      if (d.sheet == &rig_.sheets.tiles) out.push_back({d.sprite, d.x, d.y, d.mirrored});
    }
    return out;
  }
  std::size_t mark() const { return rig_.display.drawn.size(); }

  PlayRig rig_;
  const Triangles& shape_;
  play::TrianglesPainter painter_;
};

int cell(int row, int column) {
  return Triangles::cell_of(row, column);
}

TEST(TriangleSprites, TheNumberingNamesEverySpriteOfDestOnce) {
  std::vector<int> named(tri::kLastSprite + 1, 0);
  auto name = [&](int sprite) {
    ASSERT_GE(sprite, 1);
    ASSERT_LE(sprite, tri::kLastSprite);
    ++named[static_cast<std::size_t>(sprite)];
  };
  for (int colour = 1; colour <= 6; ++colour) {
    name(tri::right_tile_sprite(colour));
    name(tri::left_tile_sprite(colour));
    EXPECT_EQ(tri::other_orientation(tri::right_tile_sprite(colour)),
              tri::left_tile_sprite(colour));
    EXPECT_EQ(tri::other_orientation(tri::left_tile_sprite(colour)),
              tri::right_tile_sprite(colour));
    for (auto table :
         {tri::ExchangeTable::kUpper, tri::ExchangeTable::kLower, tri::ExchangeTable::kSide}) {
      for (int k = 0; k < tri::kExchangeFrames; ++k)
        name(tri::exchange_frame_sprite(colour, table, k));
    }
    for (int k = 0; k < tri::kClearFramesPerColour; ++k) name(tri::clear_frame_sprite(colour, k));
  }
  for (int sprite :
       {tri::kEmptyCellSprite, tri::kMarkSprite, tri::kSideFrameSprite, tri::kTopFrameSprite,
        tri::kBottomFrameSprite, tri::kEmptyRightSlotSprite, tri::kEmptyLeftSlotSprite}) {
    name(sprite);
  }
  for (int sprite = 1; sprite <= tri::kLastSprite; ++sprite) {
    EXPECT_EQ(named[static_cast<std::size_t>(sprite)], 1) << sprite;
  }
  // The parts' numbers: colour 2's blocks, and its clear frames.
  EXPECT_EQ(tri::exchange_frame_sprite(2, tri::ExchangeTable::kUpper, 0), 25);
  EXPECT_EQ(tri::exchange_frame_sprite(2, tri::ExchangeTable::kLower, 3), 32);
  EXPECT_EQ(tri::exchange_frame_sprite(2, tri::ExchangeTable::kSide, 0), 33);
  EXPECT_EQ(tri::clear_frame_sprite(2, 0), 91);
  EXPECT_EQ(play::shape_entry(play::kTriangles).last_tile_sprite, 127);
}

TEST_F(TrianglesPainting, ALeftPointingEmptyCellIsTheRightPointingOneMirroredTwelvePixelsLeft) {
  struct Case {
    int cell;
    std::uint8_t content;
    TileDraw expected;
  };
  // (0, 0) points left at (14, 7); (0, 1) points right at (34, 7).
  const Case cases[] = {
      {cell(0, 0), 0, {121, 2, 7, true}},     {cell(0, 0), 4, {10, 14, 7, false}},
      {cell(0, 1), 0, {121, 34, 7, false}},   {cell(0, 1), 4, {4, 34, 7, false}},
      {cell(15, 8), 6, {6, 174, 172, false}}, {cell(15, 7), 6, {12, 154, 172, false}},
  };
  for (const Case& c : cases) {
    std::size_t from = mark();
    painter_.draw_cell(c.cell, c.content);
    EXPECT_EQ(tile_draws(from), (std::vector<TileDraw>{c.expected})) << c.cell;
  }
}

TEST_F(TrianglesPainting, TheBoardIsItsFrameAroundRowAfterRowOfCells) {
  for (int c = 0; c < 144; ++c)
    rig_.state.set_cell(c, static_cast<std::uint8_t>(c % 7 == 0 ? 0 : 1 + c % 6));
  painter_.draw_board();
  std::vector<TileDraw> expected{{123, 8, 4, false}};
  for (int k = 0; k < 9; ++k) {
    int x = 14 + 20 * k;
    expected.push_back(k % 2 == 0 ? TileDraw{124, x, 4, false} : TileDraw{124, x - 12, 4, true});
  }
  expected.push_back({123, 194, 4, false});
  for (int r = 0; r < 16; ++r) {
    int y = 7 + 11 * r;
    expected.push_back({123, 8, y, false});
    for (int c = 0; c < 9; ++c) {
      int v = rig_.state.cell(cell(r, c));
      bool right = (r + c) % 2 != 0;
      int x = 14 + 20 * c;
      if (v == 0) {
        expected.push_back(right ? TileDraw{121, x, y, false} : TileDraw{121, x - 12, y, true});
      } else {
        expected.push_back({right ? v : v + 6, x, y, false});
      }
    }
    expected.push_back({123, 194, y, false});
  }
  expected.push_back({123, 8, 183, false});
  expected.push_back({123, 8, 185, false});
  for (int k = 0; k < 9; ++k) {
    int x = 14 + 20 * k;
    expected.push_back(k % 2 == 0 ? TileDraw{125, x - 12, 183, true}
                                  : TileDraw{125, x, 183, false});
  }
  expected.push_back({123, 194, 183, false});
  expected.push_back({123, 194, 185, false});
  EXPECT_EQ(tile_draws(), expected);
}

struct ExchangeCase {
  const char* name;
  // The first tile (the left or the upper one), with colour 2, and the second, with colour 5.
  int first;
  int second;
  // Frames 9 down to 1, the first tile's draw and then the second's.
  std::vector<std::vector<TileDraw>> frames;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
  *os << c.name;
}

class TrianglesExchange : public TrianglesPainting,
                          public ::testing::WithParamInterface<ExchangeCase> {};

// Whichever of the two is clicked, the exchange draws the first tile, then the second, and
// nothing between them.
TEST_P(TrianglesExchange, DrawsBothTilesEachFrameMirroredAndOffsetByTheTables) {
  const ExchangeCase& c = GetParam();
  for (bool first_clicked : {true, false}) {
    SCOPED_TRACE(first_clicked ? "first clicked" : "second clicked");
    play::SwapMove move;
    move.a = first_clicked ? c.first : c.second;
    move.b = first_clicked ? c.second : c.first;
    move.a_colour = first_clicked ? 2 : 5;
    move.b_colour = first_clicked ? 5 : 2;
    for (int frame = 9; frame >= 1; --frame) {
      std::size_t from = mark();
      painter_.draw_swap_frame(move, frame);
      EXPECT_EQ(tile_draws(from), c.frames[static_cast<std::size_t>(9 - frame)]) << frame;
    }
  }
}

// Colour 2's exchange frames are 25-28 (upper tile), 29-32 (lower tile) and 33-36 (horizontal),
// colour 5's 61-64, 65-68 and 69-72.
INSTANTIATE_TEST_SUITE_P(
    Directions, TrianglesExchange,
    ::testing::Values(
        // (3, 3) points left at (74, 40), sharing its vertical side with (3, 4) at (94, 40).
        ExchangeCase{"Horizontal",
                     cell(3, 3),
                     cell(3, 4),
                     {{{33, 62, 40, true}, {69, 94, 40, false}},
                      {{34, 78, 40, true}, {70, 94, 40, false}},
                      {{35, 78, 40, true}, {71, 94, 40, false}},
                      {{36, 78, 40, true}, {72, 94, 40, false}},
                      {{72, 78, 40, true}, {36, 94, 40, false}},
                      {{71, 78, 40, true}, {35, 94, 40, false}},
                      {{70, 78, 40, true}, {34, 94, 40, false}},
                      {{69, 62, 40, true}, {33, 94, 40, false}},
                      {{11, 74, 40, false}, {2, 94, 40, false}}}},
        // (2, 1) points right at (34, 29) above (3, 1) at (34, 40).
        ExchangeCase{"VerticalUnderARightPointingCell",
                     cell(2, 1),
                     cell(3, 1),
                     {{{25, 34, 29, false}, {65, 34, 40, false}},
                      {{26, 34, 32, false}, {66, 34, 40, false}},
                      {{27, 34, 35, false}, {67, 34, 40, false}},
                      {{28, 34, 39, false}, {68, 34, 40, false}},
                      {{64, 34, 39, false}, {32, 34, 40, false}},
                      {{63, 34, 35, false}, {31, 34, 40, false}},
                      {{62, 34, 32, false}, {30, 34, 40, false}},
                      {{61, 34, 29, false}, {29, 34, 40, false}},
                      {{5, 34, 29, false}, {8, 34, 40, false}}}},
        // (1, 1) points left at (34, 18) above (2, 1) at (34, 29): every draw but the last
        // mirrored 12 pixels further left, and the last with the sprites of the other
        // orientation.
        ExchangeCase{"VerticalUnderALeftPointingCell",
                     cell(1, 1),
                     cell(2, 1),
                     {{{25, 22, 18, true}, {65, 22, 29, true}},
                      {{26, 22, 21, true}, {66, 22, 29, true}},
                      {{27, 22, 24, true}, {67, 22, 29, true}},
                      {{28, 22, 28, true}, {68, 22, 29, true}},
                      {{64, 22, 28, true}, {32, 22, 29, true}},
                      {{63, 22, 24, true}, {31, 22, 29, true}},
                      {{62, 22, 21, true}, {30, 22, 29, true}},
                      {{61, 22, 18, true}, {29, 22, 29, true}},
                      {{11, 34, 18, false}, {2, 34, 29, false}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrianglesPainting, ClearFramesRunFromTheMarkToTheEmptyCellInTheCellsOrientation) {
  // Colour 3's clear frames are 97 to 102.
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    const int x = right ? 34 : 14;
    const int drawn_x = right ? x : x - 12;
    play::ClearedTile tile{static_cast<std::uint8_t>(3 | (right ? play::kOrientRight : 0)), {x, 7}};
    std::size_t from = mark();
    for (int frame = 7; frame >= 0; --frame) painter_.draw_clear_frame(tile, frame);
    std::vector<TileDraw> expected;
    for (int sprite : {122, 97, 98, 99, 100, 101, 102, 121}) {
      expected.push_back({sprite, drawn_x, 7, !right});
    }
    EXPECT_EQ(tile_draws(from), expected);
  }
}

TEST_F(TrianglesPainting, MarksAndUndoneEntriesTakeTheOrientationTheyRecord) {
  std::size_t from = mark();
  painter_.draw_cell_mark(cell(0, 0));
  painter_.draw_cell_mark(cell(0, 1));
  painter_.draw_slot_mark(0);
  painter_.draw_slot_mark(1);
  // Undone: a right-pointing cell emptied, a left-pointing one refilled, a left-pointing slot
  // given its tile back, and an entry without the bit drawn as pointing left.
  painter_.draw_undone({34, 7, 1, play::kOrientRight});
  painter_.draw_undone({14, 7, 0, 4});
  painter_.draw_undone({212, 132, static_cast<std::uint16_t>(play::offset::kReserve), 6});
  painter_.draw_undone({232, 132, static_cast<std::uint16_t>(play::offset::kReserve + 1),
                        static_cast<std::uint8_t>(6 | play::kOrientRight)});
  painter_.draw_undone({54, 7, 2, 0});
  EXPECT_EQ(tile_draws(from), (std::vector<TileDraw>{{122, 2, 7, true},
                                                     {122, 34, 7, false},
                                                     {122, 200, 132, true},
                                                     {122, 232, 132, false},
                                                     {121, 34, 7, false},
                                                     {10, 14, 7, false},
                                                     {12, 212, 132, false},
                                                     {6, 232, 132, false},
                                                     {121, 42, 7, true}}));
}

TEST_F(TrianglesPainting, TheReserveShowsItsSlotsInTheirOrientationsOverTheCover) {
  rig_.state.set_options(rig_.state.options() | play::kOptReserve);
  const int contents[10] = {1, 2, 0, 0, 3, 4, 5, 0, 6, 1};
  for (int k = 0; k < 10; ++k) rig_.state.set_reserve(k, static_cast<std::uint8_t>(contents[k]));
  rig_.display.drawn.clear();
  painter_.draw_reserve();
  ASSERT_FALSE(rig_.display.drawn.empty());
  const Drawn& cover = rig_.display.drawn.front();
  EXPECT_EQ(cover.sheet, &rig_.sheets.side_panel);
  EXPECT_EQ(cover.sprite, 1);
  EXPECT_EQ(cover.x, 208);
  EXPECT_EQ(cover.y, 132);
  // Slots 0, 3, 4, 7 and 8 point left, 1, 2, 5, 6 and 9 right; every draw is plain.
  EXPECT_EQ(tile_draws(), (std::vector<TileDraw>{{7, 212, 132, false},
                                                 {2, 232, 132, false},
                                                 {126, 212, 143, false},
                                                 {127, 232, 143, false},
                                                 {9, 212, 154, false},
                                                 {4, 232, 154, false},
                                                 {5, 212, 165, false},
                                                 {127, 232, 165, false},
                                                 {12, 212, 176, false},
                                                 {1, 232, 176, false}}));

  // With the reserve off, the cover alone.
  rig_.display.drawn.clear();
  rig_.state.set_options(rig_.state.options() & ~play::kOptReserve);
  painter_.draw_reserve();
  ASSERT_EQ(rig_.display.drawn.size(), 1u);
  EXPECT_EQ(rig_.display.drawn.front().sprite, 1);
}

TEST_F(TrianglesPainting, AFallStepDrawsEachFallingTileARowLowerInThatRowsOrientation) {
  EXPECT_FALSE(painter_.falls_halfway());
  for (int c = 0; c < 144; ++c) rig_.state.set_cell(c, 0);
  // Column 2: tiles in rows 12 and 13 above a gap in row 14; row 15 stays.
  rig_.state.set_cell(cell(12, 2), 3);
  rig_.state.set_cell(cell(13, 2), 4);
  rig_.state.set_cell(cell(15, 2), 5);
  ASSERT_TRUE(shape_.mark_falls(rig_.state));
  painter_.draw_fall_step(play::FallFrame::kLanded);
  // From the lowest marked cell up to row 0: (13, 2)'s 4 at (14, 2), which points left; (12, 2)'s
  // 3 at (13, 2), pointing right; the empty rows above; then row 0 empty, pointing left.
  std::vector<TileDraw> expected{{10, 54, 161, false}, {3, 54, 150, false}};
  for (int row = 11; row >= 0; --row) {
    bool right = (row + 1 + 2) % 2 != 0;
    int y = 7 + 11 * (row + 1);
    expected.push_back(right ? TileDraw{121, 54, y, false} : TileDraw{121, 42, y, true});
  }
  expected.push_back({121, 42, 7, true});
  EXPECT_EQ(tile_draws(), expected);
}

}  // namespace
}  // namespace play_test
