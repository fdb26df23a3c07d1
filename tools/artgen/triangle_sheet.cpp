// dest, the triangle board's tile sheet, in the play colours. Every picture is drawn pointing
// right in the left 20 of its 32 columns; the game mirrors it, 12 pixels further left, for a
// left-pointing cell, so the tiles are lit from above and their symbols read the same both ways.
#include "tools/artgen/triangle_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "display/sheet.h"
#include "play/hex_tri/triangle_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

namespace tri = play::tri;
using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::kMarkGlow;
using play_colours::kMetal;
using play_colours::kMetalShade;
using play_colours::tile_face;
using play_colours::tile_shade;

constexpr int kSide = 20;
constexpr int kRecordWidth = 32;
constexpr int kPieceWidth = 16;
// The centre of the right-pointing triangle, in pixel coordinates.
constexpr double kCentreX = 20.0 / 3 - 0.5;
constexpr double kCentreY = 9.5;

// The picture mirrored within its 20 columns: the left-pointing triangle from the right-pointing.
Canvas mirrored(const Canvas& c) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < kSide; ++x) out.set(kSide - 1 - x, y, c.at(x, y));
  }
  return out;
}

// 1 on the triangle's outline, 2 just inside it, and so on; 0 outside.
int depth(int x, int y) {
  if (!inside_right_triangle(x, y)) return 0;
  for (int d = 1;; ++d) {
    for (int dy = -d; dy <= d; ++dy) {
      for (int dx = -d; dx <= d; ++dx) {
        if (!inside_right_triangle(x + dx, y + dy)) return d;
      }
    }
  }
}

// The lower slanted side, shared with the cell below, counted in its two-pixel steps: 0 is the
// outermost step of a row.
int lower_step(int x, int y) {
  return y >= kSide / 2 ? (39 - 2 * y - x) / 2 : -1;
}
int upper_step(int x, int y) {
  return y < kSide / 2 ? (2 * y + 1 - x) / 2 : -1;
}

Canvas right_tile(int colour) {
  const Colour face = tile_face(colour);
  const Colour shade = tile_shade(colour);
  Canvas t(kRecordWidth, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (!inside_right_triangle(x, y)) continue;
      Colour c = face;
      if (lower_step(x, y) == 0) {
        c = kInk;
      } else if (upper_step(x, y) == 0) {
        c = kHighlight;
      } else if (lower_step(x, y) == 1 || x == 0) {
        c = shade;
      }
      t.set(x, y, c);
    }
  }
  stamp(t, symbol_mask(colour, true), 2, 5, shade);
  return t;
}

Canvas empty_triangle() {
  Canvas t(kRecordWidth, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (!inside_right_triangle(x, y)) continue;
      bool groove = lower_step(x, y) == 1 && x >= 2;
      t.set(x, y, groove ? kMetalShade : kInk);
    }
  }
  t.set(6, 10, kMetalShade);
  return t;
}

// A highlight along the outline that reads over tiles and over empty cells.
Canvas mark_triangle() {
  Canvas t(kRecordWidth, kSide);
  const Colour rings[] = {kHighlight, kMarkGlow, kInk};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      int d = depth(x, y);
      if (d >= 1 && d <= 3) t.set(x, y, rings[d - 1]);
    }
  }
  return t;
}

Canvas empty_slot_triangle() {
  Canvas t(kRecordWidth, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      int d = depth(x, y);
      if (d == 0) continue;
      t.set(x, y, d == 3 || d >= 6 ? kMetalShade : kInk);
    }
  }
  return t;
}

// The side pieces beside the rows, the same in every row so that their overlaps do not show.
Canvas side_piece() {
  Canvas t(kPieceWidth, 11);
  const Colour columns[6] = {kMetalShade, kHighlight, kMetal, kMetal, kMetalShade, kInk};
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < 6; ++x) t.set(x, y, columns[x]);
  }
  return t;
}

// Above row 0: rows 4 and 5 of the screen whole, then the lower half of a right-pointing
// triangle of row -1, edged dark where the cells below begin.
Canvas top_piece() {
  Canvas t(kRecordWidth, 12);
  for (int y = 0; y < t.height(); ++y) {
    const int width = y < 2 ? kSide : 24 - 2 * y;
    for (int x = 0; x < width; ++x) {
      const int step = y < 2 ? 9 : (width - 1 - x) / 2;
      t.set(x, y, step == 0 ? kInk : step == 1 ? kMetalShade : kMetal);
    }
  }
  return t;
}

// Below row 15: the upper half of a right-pointing triangle of row 16, lit where the cells above
// end, then whole rows down to row 195 of the screen.
Canvas bottom_piece() {
  Canvas t(kRecordWidth, 13);
  for (int y = 0; y < t.height(); ++y) {
    const int width = y < 9 ? 2 + 2 * y : kSide;
    for (int x = 0; x < width; ++x) {
      const int step = y < 9 ? (width - 1 - x) / 2 : 9;
      Colour c = kMetal;
      if (step == 0) c = kHighlight;
      if (y == t.height() - 1) c = kMetalShade;
      t.set(x, y, c);
    }
  }
  return t;
}

// The vertical exchange: each tile turns over its slanted side, the one the two cells share,
// like a page, flattening onto it, and the tile it receives unfolds from it, the same frames
// played backwards. Frame k of the upper tile is drawn kVerticalExchangeDy[k] rows lower than
// its cell, so the rows above are not drawn again until the tile comes back; the turning tile
// has left them by then, which the fold amounts kFold[k] see to.
constexpr std::array<double, 4> kFold{0.12, 0.24, 0.36, 0.46};

// A triangle by its corners, in pixel units with pixel (x, y) covering x..x+1, y..y+1: the
// corner that turns over, then the two ends of the side it turns on.
struct Corners {
  Point turning, hinge_a, hinge_b;
};

// The right-pointing triangle's corners, turning on its lower side.
constexpr Corners kUpperCorners{{0, -0.5}, {0, 20.5}, {20, 10}};

Point reflected(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  const Point foot{a.x + along * dx, a.y + along * dy};
  return {2 * foot.x - p.x, 2 * foot.y - p.y};
}

// The barycentric weights of q in the triangle (p0, p1, p2), or false when q lies outside.
bool weights(Point q, Point p0, Point p1, Point p2, std::array<double, 3>& w) {
  const double det = (p1.y - p2.y) * (p0.x - p2.x) + (p2.x - p1.x) * (p0.y - p2.y);
  if (std::abs(det) < 1e-9) return false;
  w[0] = ((p1.y - p2.y) * (q.x - p2.x) + (p2.x - p1.x) * (q.y - p2.y)) / det;
  w[1] = ((p2.y - p0.y) * (q.x - p2.x) + (p0.x - p2.x) * (q.y - p2.y)) / det;
  w[2] = 1 - w[0] - w[1];
  return w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
}

// The cell's picture with its tile turned over by `fold` (0 flat in its cell, 0.5 edge-on along
// the hinge), tile pixels only from row `first_tile_row` on; `shape` says which pixels the cell
// covers. The far half of the turn darkens the tile's face as it tilts away from the light.
template <typename Shape>
Canvas turned_tile(const Canvas& tile, const Canvas& empty, Corners corners, double fold,
                   Shape shape, int first_tile_row, play_colours::Role face,
                   play_colours::Role shade) {
  const Point mirror = reflected(corners.turning, corners.hinge_a, corners.hinge_b);
  const Point tip{corners.turning.x + fold * (mirror.x - corners.turning.x),
                  corners.turning.y + fold * (mirror.y - corners.turning.y)};
  Canvas t(kRecordWidth, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (!shape(x, y)) continue;
      Colour c = empty.at(x, y);
      std::array<double, 3> w{};
      if (y >= first_tile_row &&
          weights({x + 0.5, y + 0.5}, tip, corners.hinge_a, corners.hinge_b, w)) {
        const double u =
            w[0] * corners.turning.x + w[1] * corners.hinge_a.x + w[2] * corners.hinge_b.x;
        const double v =
            w[0] * corners.turning.y + w[1] * corners.hinge_a.y + w[2] * corners.hinge_b.y;
        c = tile.at(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
        if (c == kClear) c = face;
        if (fold > 0.3 && c == face && dither_on(0.5, x, y)) c = shade;
      }
      t.set(x, y, c);
    }
  }
  return t;
}

Canvas upper_exchange_frame(int colour, int k) {
  const auto i = static_cast<std::size_t>(k);
  const int dy = kVerticalExchangeDy[i];
  // Rows this frame leaves to the later ones must be empty now.
  const int first_tile_row =
      kVerticalExchangeDy[std::min<std::size_t>(i + 1, kVerticalExchangeDy.size() - 1)];
  Canvas whole =
      turned_tile(right_tile(colour), empty_triangle(), kUpperCorners, kFold[i],
                  inside_right_triangle, first_tile_row, tile_face(colour), tile_shade(colour));
  Canvas t(kRecordWidth, kSide);
  for (int y = dy; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) t.set(x, y - dy, whole.at(x, y));
  }
  return t;
}

Canvas lower_exchange_frame(int colour, int k) {
  // The lower cell points left and turns on its upper side.
  const Corners corners{{20, 20.5}, {20, -0.5}, {0, 10}};
  auto inside_left = [](int x, int y) { return inside_right_triangle(kSide - 1 - x, y); };
  return turned_tile(mirrored(right_tile(colour)), mirrored(empty_triangle()), corners,
                     kFold[static_cast<std::size_t>(k)], inside_left, 0, tile_face(colour),
                     tile_shade(colour));
}

// The horizontal exchange goes through the vertical side the two cells share. Its frames are
// drawn plain in the right cell and, from frame 1 on, mirrored 16 pixels right of the left cell,
// which puts their column j at column 15 - j of the right cell and columns 16 to 19 at the last
// four columns of the left cell: what they set must lie in the right cell at both places, or
// beside the left cell's vertical side. The rest of both cells keeps what frame 0 drew until
// frame 0 is drawn again with the colours received.
bool side_frame_may_draw(int x, int y) {
  return inside_right_triangle(x, y) && (x >= 16 || inside_right_triangle(15 - x, y));
}

// Frame 0 gathers each tile into a spot on the middle of the shared side, the only part of the
// left cell that the later frames cover again; frames 1 to 3 flash there, frame 3 in the same
// colours for every tile, and the received tiles come out of the spot.
bool on_spot(int x, int y) {
  return (x <= 1 && y >= 8 && y <= 11) || (x <= 3 && y >= 9 && y <= 10);
}

Canvas side_exchange_frame(int colour, int k) {
  const play_colours::Role face = tile_face(colour);
  const Canvas empty = empty_triangle();
  // Distance from the spot's middle, on the shared side, in pixels.
  auto reach = [](int x, int y) { return std::hypot(x + 0.5, y + 0.5 - 10.0); };
  // The sparks fly out across the right cell, towards its point and its slanted sides.
  auto on_ray = [&](int x, int y, double from, double to) {
    double r = reach(x, y);
    if (r < from || r > to) return false;
    double angle = std::atan2(y + 0.5 - 10.0, x + 0.5) * 180.0 / 3.14159265358979;
    for (double ray : {-50.0, -25.0, 0.0, 25.0, 50.0}) {
      if (std::abs(angle - ray) * r * 3.14159265358979 / 180.0 < 0.7) return true;
    }
    return false;
  };
  Canvas t(kRecordWidth, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (k == 0 ? !inside_right_triangle(x, y) : !side_frame_may_draw(x, y)) continue;
      Colour c = empty.at(x, y);
      const double r = reach(x, y);
      switch (k) {
        case 0:
          if (on_spot(x, y)) c = x == 0 ? Colour{kHighlight} : Colour{face};
          break;
        case 1:
          if (x >= 16) {
            c = kInk;
          } else if (on_spot(x, y)) {
            c = kHighlight;
          } else if (r < 3.2) {
            c = face;
          } else if (on_ray(x, y, 4.5, 6.5)) {
            c = face;
          }
          break;
        case 2:
          if (x >= 16) {
            c = kInk;
          } else if (r < 2.6) {
            c = kHighlight;
          } else if (r < 4.0) {
            c = kMarkGlow;
          } else if (on_ray(x, y, 6.0, 9.0)) {
            c = dither_on(0.5, x, y) ? Colour{kHighlight} : Colour{face};
          }
          break;
        default:
          if (x >= 16) {
            c = kInk;
          } else if (r < 1.8) {
            c = kHighlight;
          } else if (r < 3.0) {
            c = kMarkGlow;
          } else if (on_ray(x, y, 8.0, 11.0)) {
            c = kHighlight;
          }
          break;
      }
      t.set(x, y, c);
    }
  }
  return t;
}

// Frame 1 to 6 of a tile vanishing: a flash, a glowing core that shrinks while sparks fly out,
// then the sparks alone, which are the same for every colour.
Canvas vanishing_triangle(int colour, int frame) {
  const play_colours::Role face = tile_face(colour);
  const play_colours::Role shade = tile_shade(colour);
  Canvas t = empty_triangle();
  auto put = [&](int x, int y, Colour c) {
    if (inside_right_triangle(x, y)) t.set(x, y, c);
  };
  if (frame == 1) {
    const Canvas tile = right_tile(colour);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (!inside_right_triangle(x, y) || tile.at(x, y) == kInk) continue;
        Colour c = tile.at(x, y);
        t.set(x, y, c == shade ? Colour{face} : mix(c, kHighlight, 0.5, x, y));
      }
    }
    return t;
  }
  const double cores[7] = {0, 0, 5.5, 3.8, 2.0, 0, 0};
  const double half = cores[frame];
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      double d = std::hypot(x - kCentreX, y - kCentreY);
      if (d > half) continue;
      double below = half - d;
      put(x, y, below < 1.0 ? shade : below < 2.0 ? face : kHighlight);
    }
  }
  const double reach[7] = {0, 0, 5.0, 6.0, 7.0, 7.5, 8.0};
  for (int i = 0; i < 6; ++i) {
    if (frame == 6 && i % 2 == 1) continue;
    double a = (i * 60.0 + 30.0) * 3.14159265358979 / 180.0;
    double r = reach[frame] * (i % 2 == 0 ? 1.0 : 0.8);
    int x = static_cast<int>(std::lround(kCentreX + r * std::cos(a)));
    int y = static_cast<int>(std::lround(kCentreY + r * std::sin(a)));
    play_colours::Role spark = frame >= 5 ? kMarkGlow : face;
    put(x, y, kHighlight);
    if (frame <= 4) {
      put(x - 1, y, spark);
      put(x + 1, y, spark);
      put(x, y - 1, spark);
      put(x, y + 1, spark);
    }
  }
  return t;
}

}  // namespace

bool inside_right_triangle(int x, int y) {
  if (x < 0 || y < 0 || x >= kSide || y >= kSide) return false;
  return y < kSide / 2 ? x < 2 * y + 2 : x < 2 * (kSide - y);
}

Sheet make_dest() {
  Sheet sheet("dest", ColourSet::kPlay, display::kTileBufferSize);
  for (int c = 1; c <= 6; ++c) {
    Canvas tile = right_tile(c);
    sheet.put(tri::right_tile_sprite(c), tile);
    sheet.put(tri::left_tile_sprite(c), mirrored(tile));
  }
  for (int c = 1; c <= 6; ++c) {
    for (int k = 0; k < tri::kExchangeFrames; ++k) {
      sheet.put_mirrored(tri::exchange_frame_sprite(c, tri::ExchangeTable::kUpper, k),
                         upper_exchange_frame(c, k));
      sheet.put_mirrored(tri::exchange_frame_sprite(c, tri::ExchangeTable::kLower, k),
                         lower_exchange_frame(c, k));
      sheet.put_mirrored(tri::exchange_frame_sprite(c, tri::ExchangeTable::kSide, k),
                         side_exchange_frame(c, k));
    }
  }
  for (int c = 1; c <= 6; ++c) {
    for (int f = 1; f <= tri::kClearFramesPerColour; ++f) {
      sheet.put_mirrored(tri::clear_frame_sprite(c, f - 1), vanishing_triangle(c, f));
    }
  }
  // The tiles and the reserve slots come in both orientations; every other piece is mirrored
  // for a left-pointing cell.
  sheet.put_mirrored(tri::kEmptyCellSprite, empty_triangle());
  sheet.put_mirrored(tri::kMarkSprite, mark_triangle());
  sheet.put(tri::kSideFrameSprite, side_piece());
  sheet.put_mirrored(tri::kTopFrameSprite, top_piece());
  sheet.put_mirrored(tri::kBottomFrameSprite, bottom_piece());
  Canvas slot = empty_slot_triangle();
  sheet.put(tri::kEmptyRightSlotSprite, slot);
  sheet.put(tri::kEmptyLeftSlotSprite, mirrored(slot));
  return sheet;
}

}  // namespace artgen
