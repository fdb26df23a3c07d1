// desh against the hexagon painter: the painter's draws, made with desh's pictures, must tile the
// board as the pointer sees it, and every exchange must leave exactly the exchanged board behind
// without touching any cell but its two tiles and the two between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/hexagons.h"
#include "play/hex_tri/hexagons_painter.h"
#include "play/options.h"
#include "play/shapes.h"
#include "tests/play/play_rig.h"
#include "tools/artgen/artwork.h"

namespace {

namespace sprites = play::hex_sprites;
using artgen::Canvas;
using artgen::Colour;
using play::Hexagons;

const artgen::Sheet& desh() {
  static const artgen::Sheet sheet = artgen::make_desh();
  return sheet;
}

const Hexagons& board() {
  return static_cast<const Hexagons&>(*play::shape_entry(play::kHexagons).board);
}

// A screen the painter draws on, in desh's colour roles: the rig logs its draws and each one is
// painted here as the 16-colour back-end would, transparent and, where asked, mirrored.
class Screen {
 public:
  Screen() {
    rig_.state.set_options(play::kOptionsAtStart | play::kHexagons | play::kOptInProgress);
    painter_ =
        play::make_hexagons_painter(rig_.services, rig_.state, play::shape_entry(play::kHexagons));
  }

  play::GameState& state() { return rig_.state; }
  play::Painter& painter() { return *painter_; }
  const Canvas& pixels() const { return pixels_; }

  // Paints the draws logged since the last call (only those of the frame's pieces when asked);
  // true when each stayed inside `may_paint`.
  template <typename MayPaint>
  bool paint(MayPaint may_paint, bool frame_pieces_only = false) {
    bool inside = true;
    const std::vector<play_test::Drawn>& drawn = rig_.display.drawn;
    for (; painted_ < drawn.size(); ++painted_) {
      const play_test::Drawn& d = drawn[painted_];
      if (d.sheet != &rig_.sheets.tiles || !desh().has(d.sprite)) continue;
      if (frame_pieces_only && d.sprite < sprites::kFrameEdge) continue;
      const Canvas& image = desh().sprite(d.sprite).image;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          Colour c = image.at(d.mirrored ? image.width() - 1 - x : x, y);
          if (c == 0) continue;
          if (!may_paint(d.x + x, d.y + y)) inside = false;
          pixels_.set(d.x + x, d.y + y, c);
        }
      }
    }
    return inside;
  }
  void paint() {
    paint([](int, int) { return true; });
  }

 private:
  play_test::PlayRig rig_;
  std::unique_ptr<play::Painter> painter_;
  Canvas pixels_{320, 200};
  std::size_t painted_ = 0;
};

void deal_six_colours(play::GameState& state) {
  for (int row = 0; row < Hexagons::kRows; ++row) {
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      int index = row % 2 == 1 ? column % 3 : (column + 2) % 3;
      state.set_cell(Hexagons::cell_at(row, column),
                     static_cast<std::uint8_t>(1 + index + 3 * (row / 2 % 2)));
    }
  }
}

// Every pixel of the board's area is painted, and the zigzag frame fills what the cells leave
// without reaching into any of them.
TEST(HexagonSheet, TheBoardAndItsFrameTileTheBoardArea) {
  Screen screen;
  deal_six_colours(screen.state());
  screen.painter().draw_board();
  screen.paint();
  for (int y = 4; y <= 195; ++y) {
    for (int x = 8; x <= 199; ++x) ASSERT_NE(screen.pixels().at(x, y), 0) << x << "," << y;
  }
  Screen frame;
  frame.painter().draw_board();
  EXPECT_TRUE(frame.paint(
      [](int x, int y) { return board().hit_test(x, y).kind != play::PointerHit::Kind::kCell; },
      true));
}

// A tile is the hexagon the pointer gives its cell, the same mirrored.
TEST(HexagonSheet, TilesFillTheirCellsHexagonAndReadTheSameMirrored) {
  std::vector<int> cell_pictures = {sprites::kEmptyCell};
  for (int c = 1; c <= 6; ++c) {
    cell_pictures.push_back(sprites::plain_tile(c));
    for (int i = 0; i < sprites::kClearFramesPerColour; ++i) {
      cell_pictures.push_back(sprites::clear_frame(c, i));
    }
  }
  const play::Point at = board().cell_position(Hexagons::cell_at(5, 4));
  for (int n : cell_pictures) {
    SCOPED_TRACE(n);
    const Canvas& image = desh().sprite(n).image;
    EXPECT_EQ(image.width(), 32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        bool owned = board().hit_test(at.x + x, at.y + y).cell == Hexagons::cell_at(5, 4);
        ASSERT_EQ(image.at(x, y) != 0, owned) << x << "," << y;
        if (x < 20 && n <= 6) {
          ASSERT_EQ(image.at(x, y), image.at(19 - x, y)) << x << "," << y;
        }
      }
    }
  }
}

struct ExchangeCase {
  const char* name;
  int a;
  int b;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
  *os << c.name;
}

class HexagonExchangeArt : public ::testing::TestWithParam<ExchangeCase> {};

// Frame by frame, the exchange paints only its two tiles' cells and the two cells (or frame
// pieces) between them; after the last frame the screen is the exchanged board.
TEST_P(HexagonExchangeArt, PaintsOnlyItsCellsAndLeavesTheExchangedBoard) {
  const ExchangeCase& c = GetParam();
  Screen screen;
  deal_six_colours(screen.state());
  screen.painter().draw_board();
  screen.paint();

  play::SwapMove move;
  move.a = c.a;
  move.b = c.b;
  move.a_colour = screen.state().cell(c.a);
  move.b_colour = screen.state().cell(c.b);
  screen.state().set_cell(c.a, move.b_colour);
  screen.state().set_cell(c.b, move.a_colour);
  std::vector<int> touched = {c.a, c.b};
  for (int cell = 0; cell < 108; ++cell) {
    bool beside_a = false;
    bool beside_b = false;
    for (int n : board().match_neighbours(cell)) {
      beside_a = beside_a || n == c.a;
      beside_b = beside_b || n == c.b;
    }
    if (beside_a && beside_b) touched.push_back(cell);
  }
  auto may_paint = [&](int x, int y) {
    play::PointerHit hit = board().hit_test(x, y);
    if (hit.kind != play::PointerHit::Kind::kCell) return true;
    return std::find(touched.begin(), touched.end(), hit.cell) != touched.end();
  };
  for (int frame = 9; frame >= 1; --frame) {
    screen.painter().draw_swap_frame(move, frame);
    EXPECT_TRUE(screen.paint(may_paint)) << "frame " << frame;
  }

  Screen exchanged;
  for (int cell = 0; cell < 108; ++cell)
    exchanged.state().set_cell(cell, screen.state().cell(cell));
  exchanged.painter().draw_board();
  exchanged.paint();
  int differences = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      differences += screen.pixels().at(x, y) != exchanged.pixels().at(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HexagonExchangeArt,
    ::testing::Values(
        ExchangeCase{"Horizontal", Hexagons::cell_at(5, 4), Hexagons::cell_at(5, 3)},
        ExchangeCase{"HorizontalTopRow", Hexagons::cell_at(0, 2), Hexagons::cell_at(0, 3)},
        ExchangeCase{"HorizontalBottomRow", Hexagons::cell_at(11, 7), Hexagons::cell_at(11, 8)},
        ExchangeCase{"DownRight", Hexagons::cell_at(4, 4), Hexagons::cell_at(5, 5)},
        ExchangeCase{"DownLeft", Hexagons::cell_at(5, 4), Hexagons::cell_at(6, 3)},
        ExchangeCase{"DownRightAtTheLeftEdge", Hexagons::cell_at(3, 0), Hexagons::cell_at(4, 0)},
        ExchangeCase{"DownLeftAtTheRightEdge", Hexagons::cell_at(2, 8), Hexagons::cell_at(3, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
