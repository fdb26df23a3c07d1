// The table of shapes, entry by entry: the figures agree with each other and fit the record, a
// tile sheet's numbering names each of its sprites once, and only a shape with a board and a
// painter starts a game.
#include "play/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "play/game_state.h"
#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/hexagons_painter.h"
#include "play/hex_tri/triangle_sprites.h"
#include "play/hex_tri/triangles_painter.h"
#include "play/options.h"
#include "play/painters.h"
#include "play/square_board.h"
#include "play/squares_painter.h"
#include "tests/play/play_rig.h"

namespace play_test {
namespace {

class ShapeTable : public ::testing::TestWithParam<int> {
 protected:
  const play::ShapeEntry& entry() const {
    return play::kShapes[static_cast<std::size_t>(GetParam())];
  }
  play::PainterMaker maker() const { return play::painter_maker(GetParam()); }
  // The numbering of a square board's tile sheet, by the painter its shape number makes.
  const play::SquareSprites* square_sprites() const {
    if (maker() == play::make_large_squares_painter) return &play::kLargeSquareSprites;
    if (maker() == play::make_small_squares_painter) return &play::kSmallSquareSprites;
    return nullptr;
  }
  // The empty cell of the tile sheet's numbering, by the painter its shape number makes.
  int empty_cell_sprite() const {
    if (square_sprites() != nullptr) return square_sprites()->empty_cell;
    if (maker() == play::make_triangles_painter) return play::tri::kEmptyCellSprite;
    if (maker() == play::make_hexagons_painter) return play::hex_sprites::kEmptyCell;
    return -1;
  }
};

TEST_P(ShapeTable, FiguresAgreeAndFitTheRecord) {
  const play::ShapeTraits& traits = entry().traits;
  EXPECT_EQ(&play::shape_entry(GetParam()), &entry());
  EXPECT_LE(traits.cell_count(), static_cast<int>(play::offset::kBoardSize));
  EXPECT_LE(traits.reserve_slots, static_cast<int>(play::offset::kReserveSize));
  const int cells_per_slot = static_cast<int>(play::kSlotSize);
  EXPECT_EQ(traits.snapshot_slots, (traits.cell_count() + cells_per_slot - 1) / cells_per_slot);
  EXPECT_LT(traits.snapshot_slots, play::kHistorySlots);
  ASSERT_NE(entry().board, nullptr);
  EXPECT_EQ(&entry().board->traits(), &traits);
  // The squares' painters draw their entry's board as a square one.
  if (square_sprites() != nullptr) {
    const auto* square = dynamic_cast<const play::SquareBoard*>(entry().board);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side(), traits.columns);
  }
}

TEST_P(ShapeTable, TileSheetNumberingNamesEachSpriteUpToTheLastOnce) {
  ASSERT_NE(entry().last_tile_sprite, 0);
  if (square_sprites() == nullptr) return;
  const play::SquareSprites& sprites = *square_sprites();
  EXPECT_EQ(entry().last_tile_sprite, sprites.empty_slot);
  // Frames 9 to 2 of a swap are eight steps through a side's frames: once, or out and back.
  const int frames = sprites.swap_frames_per_side;
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 8);
  std::vector<int> named(static_cast<std::size_t>(sprites.empty_slot) + 1, 0);
  auto name = [&](int sprite) {
    ASSERT_GE(sprite, 1);
    ASSERT_LE(sprite, sprites.empty_slot);
    ++named[static_cast<std::size_t>(sprite)];
  };
  for (int colour = 1; colour <= 6; ++colour) {
    name(play::plain_tile_sprite(colour));
    for (int side = 0; side < play::kSwapSides; ++side) {
      for (int index = 0; index < frames; ++index) {
        name(play::swap_frame_sprite(sprites, colour, side, index));
      }
    }
    for (int index = 0; index < play::kClearFramesPerColour; ++index) {
      name(play::clear_frame_sprite(sprites, colour, index));
    }
  }
  for (int sprite : {sprites.empty_cell, sprites.mark, sprites.empty_slot}) name(sprite);
  for (std::size_t sprite = 1; sprite < named.size(); ++sprite) {
    EXPECT_EQ(named[sprite], 1) << "sprite " << sprite;
  }
}

TEST_P(ShapeTable, EveryShapeHasABoardAndAPainterThatDrawsIt) {
  PlayRig rig;
  rig.state.set_options(
      static_cast<std::uint16_t>(play::kOptionsAtStart | play::kOptInProgress | GetParam()));
  ASSERT_NE(entry().board, nullptr);
  ASSERT_NE(maker(), nullptr);
  // The painter draws its entry's board from the tile sheet, with its entry's sprites; the last
  // cell of every board is drawn at its place without mirroring.
  std::unique_ptr<play::Painter> painter = maker()(rig.services, rig.state, entry());
  const int last = entry().traits.cell_count() - 1;
  painter->draw_cell(last, 0);
  play::Point at = entry().board->cell_position(last);
  ASSERT_NE(empty_cell_sprite(), -1);
  EXPECT_EQ(rig.display.last_at(rig.sheets.tiles, at.x, at.y), empty_cell_sprite());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(
                               play::kShapes[static_cast<std::size_t>(info.param)].tile_sheet);
                         });

}  // namespace
}  // namespace play_test
