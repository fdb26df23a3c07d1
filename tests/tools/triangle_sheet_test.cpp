// dest against the board it is drawn on: each picture covers exactly its triangle, the frame
// pieces fill exactly what the triangles leave of the board, and every exchange, drawn frame by
// frame as the game draws it, touches nothing but its two cells and ends with both tiles whole.
#include "tools/artgen/triangle_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/hex_tri/triangle_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"

namespace {

namespace tri = play::tri;
using artgen::Canvas;
using artgen::Sheet;

const Sheet& dest() {
  static const Sheet sheet = artgen::make_dest();
  return sheet;
}

const Canvas& image(int n) {
  return dest().sprite(n).image;
}

bool inside(int x, int y, bool right) {
  return artgen::inside_right_triangle(right ? x : 19 - x, y);
}

// How a sprite's pixels sit against the triangle: inside it, transparent ones; outside it, drawn
// ones. A sprite that replaces a cell's picture has neither.
struct Fit {
  int holes = 0;
  int outside = 0;
};

Fit fit(const Canvas& c, bool right) {
  Fit f;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      bool drawn = c.at(x, y) != 0;
      if (inside(x, y, right) && !drawn) ++f.holes;
      if (!inside(x, y, right) && drawn) ++f.outside;
    }
  }
  return f;
}

TEST(TriangleSheet, RecordsAre32PixelsWideWithTheirPicturesInTheLeft20Columns) {
  for (int n = 1; n <= tri::kLastSprite; ++n) {
    SCOPED_TRACE(n);
    const Canvas& c = image(n);
    EXPECT_EQ(c.width(), n == tri::kSideFrameSprite ? 16 : 32);
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 20; x < c.width(); ++x) ASSERT_EQ(c.at(x, y), 0) << x << "," << y;
    }
  }
}

TEST(TriangleSheet, PicturesThatReplaceACellCoverExactlyItsTriangle) {
  struct Range {
    int first, last;
    bool right;
  };
  const Range ranges[] = {{1, 6, true},
                          {7, 12, false},
                          {tri::clear_frame_sprite(1, 0), tri::clear_frame_sprite(6, 5), true},
                          {tri::kEmptyCellSprite, tri::kEmptyCellSprite, true},
                          {tri::kEmptyRightSlotSprite, tri::kEmptyRightSlotSprite, true},
                          {tri::kEmptyLeftSlotSprite, tri::kEmptyLeftSlotSprite, false}};
  for (const Range& r : ranges) {
    for (int n = r.first; n <= r.last; ++n) {
      SCOPED_TRACE(n);
      Fit f = fit(image(n), r.right);
      EXPECT_EQ(f.holes, 0);
      EXPECT_EQ(f.outside, 0);
    }
  }
  // The mark is drawn over a cell and stays inside it, leaving its middle to show through.
  Fit mark = fit(image(tri::kMarkSprite), true);
  EXPECT_EQ(mark.outside, 0);
  EXPECT_GT(mark.holes, 0);
}

TEST(TriangleSheet, EachLeftPointingTileIsItsRightPointingTileMirrored) {
  for (int c = 1; c <= 6; ++c) {
    const Canvas& right = image(tri::right_tile_sprite(c));
    const Canvas& left = image(tri::left_tile_sprite(c));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) ASSERT_EQ(left.at(x, y), right.at(19 - x, y)) << c;
    }
  }
}

// The board drawn as the game draws it, in the sheet's colour roles, on a canvas the size of the
// screen whose pixels start as a colour no sprite uses.
class Screen {
 public:
  static constexpr artgen::Colour kUntouched = 200;

  Screen() : canvas_(320, 200, kUntouched) {}

  void plain(int n, int x, int y) {
    const Canvas& c = image(n);
    for (int sy = 0; sy < c.height(); ++sy) {
      for (int sx = 0; sx < c.width(); ++sx) {
        if (c.at(sx, sy) != 0) canvas_.set(x + sx, y + sy, c.at(sx, sy));
      }
    }
  }
  void mirrored(int n, int x, int y) {
    const Canvas& c = image(n);
    for (int sy = 0; sy < c.height(); ++sy) {
      for (int sx = 0; sx < c.width(); ++sx) {
        if (c.at(sx, sy) != 0) canvas_.set(x + c.width() - 1 - sx, y + sy, c.at(sx, sy));
      }
    }
  }
  // A cell's content in its orientation, as the game's cell drawing does.
  void cell(int row, int column, int content) {
    int x = 14 + 20 * column;
    int y = 7 + 11 * row;
    bool right = (row + column) % 2 != 0;
    if (content != 0) {
      plain(right ? content : content + 6, x, y);
    } else if (right) {
      plain(tri::kEmptyCellSprite, x, y);
    } else {
      mirrored(tri::kEmptyCellSprite, x - 12, y);
    }
  }
  void board(const std::vector<int>& cells) {
    plain(tri::kSideFrameSprite, 8, 4);
    for (int k = 0; k < 9; ++k) {
      if (k % 2 == 0) {
        plain(tri::kTopFrameSprite, 14 + 20 * k, 4);
      } else {
        mirrored(tri::kTopFrameSprite, 14 + 20 * k - 12, 4);
      }
    }
    plain(tri::kSideFrameSprite, 194, 4);
    for (int r = 0; r < 16; ++r) {
      plain(tri::kSideFrameSprite, 8, 7 + 11 * r);
      for (int c = 0; c < 9; ++c) cell(r, c, cells[static_cast<std::size_t>(r * 9 + c)]);
      plain(tri::kSideFrameSprite, 194, 7 + 11 * r);
    }
    for (int y : {183, 185}) plain(tri::kSideFrameSprite, 8, y);
    for (int k = 0; k < 9; ++k) {
      if (k % 2 == 0) {
        mirrored(tri::kBottomFrameSprite, 14 + 20 * k - 12, 183);
      } else {
        plain(tri::kBottomFrameSprite, 14 + 20 * k, 183);
      }
    }
    for (int y : {183, 185}) plain(tri::kSideFrameSprite, 194, y);
  }
  const Canvas& canvas() const { return canvas_; }

 private:
  Canvas canvas_;
};

std::vector<int> some_board() {
  std::vector<int> cells(144);
  for (int i = 0; i < 144; ++i) cells[static_cast<std::size_t>(i)] = i % 11 == 0 ? 0 : 1 + i % 6;
  return cells;
}

TEST(TriangleSheet, TheFrameAndTheCellsCoverTheBoardAreaAndNothingBeyondIt) {
  Screen screen;
  screen.board(some_board());
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool board = x >= 8 && x <= 199 && y >= 4 && y <= 195;
      EXPECT_EQ(screen.canvas().at(x, y) != Screen::kUntouched, board) << x << "," << y;
    }
  }
}

// The cells of the board's sprite row `row`, column `column`: the pixels its triangle covers.
bool in_cell(int x, int y, int row, int column) {
  return inside(x - 14 - 20 * column, y - 7 - 11 * row, (row + column) % 2 != 0);
}

bool shows_colour(artgen::Colour pixel, int colour) {
  return pixel == artgen::play_colours::tile_face(colour) ||
         pixel == artgen::play_colours::tile_shade(colour);
}

struct Exchange {
  const char* name;
  int first_row, first_column, second_row, second_column;
};

// Each direction's nine frames over a board, drawn as the game draws them: the first tile (the
// left one, or the upper one) moved by the offset tables and mirrored as its pattern says, the
// second at its place, nothing between them; the last frame the plain tiles.
TEST(TriangleSheet, EveryExchangeStaysInsideItsTwoCellsAndEndsWithBothTilesWhole) {
  const Exchange exchanges[] = {{"horizontal", 6, 2, 6, 3},
                                {"vertical under a right-pointing cell", 5, 2, 6, 2},
                                {"vertical under a left-pointing cell", 6, 2, 7, 2}};
  const int side_dx[4] = {-12, 4, 4, 4};
  const int vertical_dy[4] = {0, 3, 6, 10};
  for (const Exchange& e : exchanges) {
    for (int first_colour = 1; first_colour <= 6; ++first_colour) {
      const int second_colour = first_colour % 6 + 1;
      SCOPED_TRACE(std::string(e.name) + " colour " + std::to_string(first_colour));
      std::vector<int> cells = some_board();
      const int first = e.first_row * 9 + e.first_column;
      const int second = e.second_row * 9 + e.second_column;
      cells[static_cast<std::size_t>(first)] = first_colour;
      cells[static_cast<std::size_t>(second)] = second_colour;
      Screen screen;
      screen.board(cells);
      const Canvas before = screen.canvas();
      const bool horizontal = e.first_row == e.second_row;
      const bool all_mirrored = !horizontal && (e.first_row + e.first_column) % 2 == 0;
      const int x1 = 14 + 20 * e.first_column;
      const int y1 = 7 + 11 * e.first_row;
      const int x2 = 14 + 20 * e.second_column;
      const int y2 = 7 + 11 * e.second_row;
      for (int frame = 9; frame >= 2; --frame) {
        const int i = frame >= 6 ? 9 - frame : frame - 2;
        const int c1 = frame <= 5 ? second_colour : first_colour;
        const int c2 = frame <= 5 ? first_colour : second_colour;
        if (horizontal) {
          screen.mirrored(tri::exchange_frame_sprite(c1, tri::ExchangeTable::kSide, i),
                          x1 + side_dx[i], y1);
          screen.plain(tri::exchange_frame_sprite(c2, tri::ExchangeTable::kSide, i), x2, y2);
        } else if (all_mirrored) {
          screen.mirrored(tri::exchange_frame_sprite(c1, tri::ExchangeTable::kUpper, i), x1 - 12,
                          y1 + vertical_dy[i]);
          screen.mirrored(tri::exchange_frame_sprite(c2, tri::ExchangeTable::kLower, i), x2 - 12,
                          y2);
        } else {
          screen.plain(tri::exchange_frame_sprite(c1, tri::ExchangeTable::kUpper, i), x1,
                       y1 + vertical_dy[i]);
          screen.plain(tri::exchange_frame_sprite(c2, tri::ExchangeTable::kLower, i), x2, y2);
        }
        // Nothing outside the two cells changes, and neither cell shows the colour of the tile
        // that is not in it at this frame: no part of a tile is left behind where it has gone.
        int outside = 0;
        int left_behind = 0;
        for (int y = 0; y < 200; ++y) {
          for (int x = 0; x < 320; ++x) {
            const artgen::Colour now = screen.canvas().at(x, y);
            const bool in_first = in_cell(x, y, e.first_row, e.first_column);
            const bool in_second = in_cell(x, y, e.second_row, e.second_column);
            if (!in_first && !in_second && now != before.at(x, y)) ++outside;
            if ((in_first && shows_colour(now, c2)) || (in_second && shows_colour(now, c1))) {
              ++left_behind;
            }
          }
        }
        EXPECT_EQ(outside, 0) << "frame " << frame;
        EXPECT_EQ(left_behind, 0) << "frame " << frame;
      }
      // The last frame: both plain tiles, exchanged, in their cells' orientations.
      screen.cell(e.first_row, e.first_column, second_colour);
      screen.cell(e.second_row, e.second_column, first_colour);
      std::swap(cells[static_cast<std::size_t>(first)], cells[static_cast<std::size_t>(second)]);
      Screen expected;
      expected.board(cells);
      int differences = 0;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
          differences += screen.canvas().at(x, y) != expected.canvas().at(x, y) ? 1 : 0;
        }
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

}  // namespace
