// desh, the tile sheet of the hexagon board, in the play colours. Hexagons are drawn from the
// same rule the game's pointer uses, so that the cells tile the board without a gap or an
// overlap; tiles are lit from above and left-right symmetric, so that a mirrored draw shows the
// same tile. Each exchange frame shows a tile sliding out of its cell towards its partner, cut
// to the place the game draws that frame at.
#include <array>
#include <cmath>

#include "display/sheet.h"
#include "play/hex_tri/hexagon_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/hexagon_art.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

namespace sprites = play::hex_sprites;
using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::kMarkGlow;
using play_colours::kMetalShade;
using play_colours::tile_face;
using play_colours::tile_shade;

constexpr int kBoardUnit = 5;
constexpr int kReserveUnit = 4;
constexpr int kCell = 4 * kBoardUnit;
constexpr int kRecordWidth = 32;

// Which ring of a hexagon a pixel is in, counted inwards, and the side of the hexagon it lies on.
enum class Side { kTop, kSide, kBottom };
struct Ring {
  int depth;  // 0 on the outline, 1 next to it, and so on
  Side side;
};

// Lit from above: the side a pixel is nearest decides its shading.
Ring ring_of(int u, int x, int y) {
  const int depth = hex_depth(u, x, y);
  if (hex_depth(u, x, y - 1) < depth) return {depth, Side::kTop};
  if (hex_depth(u, x, y + 1) < depth) return {depth, Side::kBottom};
  return {depth, Side::kSide};
}

// The left half copied mirrored onto the right half, so that the picture is exactly symmetric.
void make_symmetric(Canvas& c, int width) {
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < width / 2; ++x) c.set(width - 1 - x, y, c.at(x, y));
  }
}

Canvas hex_tile(int colour, int u) {
  const int size = 4 * u;
  const Colour face = tile_face(colour);
  const Colour shade = tile_shade(colour);
  Canvas t(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!hex_contains(u, x, y)) continue;
      Ring r = ring_of(u, x, y);
      Colour c = face;
      if (r.depth == 0) {
        c = r.side == Side::kTop      ? Colour{kHighlight}
            : r.side == Side::kBottom ? Colour{kInk}
                                      : shade;
      } else if (r.depth <= 2 && r.side == Side::kBottom) {
        c = shade;
      }
      t.set(x, y, c);
    }
  }
  const int box = u == kBoardUnit ? 10 : 8;
  Canvas symbol(size, size);
  draw_symbol(symbol, colour, {(size - box) / 2, (size - box) / 2, box, box}, 1);
  make_symmetric(symbol, size);
  stamp(t, symbol, 0, 0, shade);
  return t;
}

Canvas hex_empty(int u) {
  const int size = 4 * u;
  Canvas t(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!hex_contains(u, x, y)) continue;
      Ring r = ring_of(u, x, y);
      bool groove = r.depth == 1 && r.side == Side::kBottom;
      t.set(x, y, groove ? kMetalShade : kInk);
    }
  }
  const int mid = size / 2;
  t.set(mid - 1, mid - 1, kMetalShade);
  t.set(mid, mid - 1, kMetalShade);
  return t;
}

// Transparent: a white and yellow ring that leaves the middle of the cell to be seen.
Canvas hex_mark(int u) {
  const int size = 4 * u;
  Canvas t(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!hex_contains(u, x, y)) continue;
      int depth = ring_of(u, x, y).depth;
      if (depth == 0) t.set(x, y, kHighlight);
      if (depth == 1) t.set(x, y, kMarkGlow);
      if (depth == 2) t.set(x, y, kInk);
    }
  }
  return t;
}

Canvas hex_slot(int u) {
  Canvas t = hex_empty(u);
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      if (hex_contains(u, x, y) && ring_of(u, x, y).depth == 2) t.set(x, y, kMetalShade);
    }
  }
  return t;
}

// Frame 1..6 of a tile vanishing: a flash, then a glowing core that shrinks while sparkles fly
// out and fade. The last frame is the same for every colour.
Canvas hex_vanishing(int colour, int frame) {
  const Colour face = tile_face(colour);
  const Colour shade = tile_shade(colour);
  Canvas t(kCell, kCell);
  if (frame == 1) {
    Canvas tile = hex_tile(colour, kBoardUnit);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        Colour c = tile.at(x, y);
        if (c == 0) continue;
        t.set(x, y, c == shade || c == kInk ? face : mix(c, kHighlight, 0.5, x, y));
      }
    }
    make_symmetric(t, kCell);
    return t;
  }
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (hex_contains(kBoardUnit, x, y)) t.set(x, y, kInk);
    }
  }
  const double centre = (kCell - 1) / 2.0;
  const double cores[7] = {0, 0, 7.5, 5.0, 2.5, 0, 0};
  const double half = cores[frame];
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      double d = std::hypot(x - centre, y - centre);
      if (half <= 0 || d > half) continue;
      double depth = half - d;
      t.set(x, y, depth < 1.0 ? shade : depth < 2.0 ? face : Colour{kHighlight});
    }
  }
  const double reach[7] = {0, 0, 6.5, 7.5, 8.0, 8.5, 9.0};
  for (int i = 0; i < 8; ++i) {
    if (frame == 6 && i % 2 == 1) continue;
    double a = (i * 45.0 + 22.5) * 3.14159265358979 / 180.0;
    double r = reach[frame] * (i % 2 == 0 ? 1.0 : 0.85);
    int x = static_cast<int>(std::lround(centre + r * std::cos(a)));
    int y = static_cast<int>(std::lround(centre + r * std::sin(a)));
    Colour spark = frame >= 6 ? Colour{kMarkGlow} : frame == 5 ? face : Colour{kHighlight};
    auto put = [&](int px, int py, Colour c) {
      if (hex_depth(kBoardUnit, px, py) >= 1) t.set(px, py, c);
    };
    put(x, y, spark);
    if (frame <= 4) {
      put(x - 1, y, face);
      put(x + 1, y, face);
      put(x, y - 1, face);
      put(x, y + 1, face);
    }
  }
  make_symmetric(t, kCell);
  return t;
}

// The pieces of the zigzag frame, in the dark grey of a tray the cells sit in, each cut from the
// geometry of a hexagon beside it.
constexpr Colour kTray = kMetalShade;

// The outer edge: a column of the tray, as tall as a hexagon's vertical side.
Canvas frame_edge() {
  return Canvas(1, 2 * kBoardUnit, kTray);
}

// The edge column and, beside it, the right half of a hexagon lying off the board.
Canvas frame_half_cell() {
  Canvas t(1 + 2 * kBoardUnit, kCell);
  for (int y = 0; y < kCell; ++y) {
    t.set(0, y, kTray);
    for (int x = 1; x <= 2 * kBoardUnit; ++x) {
      if (hex_contains(kBoardUnit, x + 2 * kBoardUnit - 1, y)) t.set(x, y, kTray);
    }
  }
  return t;
}

// Above the left half of a row-0 hexagon: three rows of the tray, then what the hexagon's
// upper-left slope leaves free.
Canvas top_border() {
  constexpr int kAbove = 3;
  Canvas t(2 * kBoardUnit, kAbove + kBoardUnit);
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      if (y < kAbove || !hex_contains(kBoardUnit, x, y - kAbove)) t.set(x, y, kTray);
    }
  }
  return t;
}

// Below the left half of a row-11 hexagon: what its lower-left slope leaves free, then four rows
// of the tray.
Canvas bottom_border() {
  constexpr int kBelow = 4;
  Canvas t(2 * kBoardUnit, kBoardUnit + kBelow);
  const int top = kCell - kBoardUnit;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      if (!hex_contains(kBoardUnit, x, top + y)) t.set(x, y, kTray);
    }
  }
  return t;
}

// --- exchange frames --------------------------------------------------------------------------

// A scene of the exchange, in pixels from the first tile's cell: the cell a frame shows, whose
// part the moving tile has left is emptied, and where the moving tile has got to. A frame paints
// that cell only, so the tile slides out of it towards its partner, as on the square boards.
struct Scene {
  HexAt own;
  HexAt tile;
  // Off, the part left behind is not drawn and keeps what an earlier frame drew there.
  bool empties_what_it_leaves = true;
};

// The scene as the game draws it at `at` (the sprite's top-left, plain), `height` rows tall.
Canvas frame_picture(int colour, const Scene& s, HexAt at, int height) {
  Canvas tile = hex_tile(colour, kBoardUnit);
  Canvas out(kRecordWidth, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kRecordWidth; ++x) {
      int sx = at.x + x;
      int sy = at.y + y;
      if (!hex_contains(kBoardUnit, sx - s.own.x, sy - s.own.y)) continue;
      Colour c = tile.at(sx - s.tile.x, sy - s.tile.y);
      if (c == 0 && s.empties_what_it_leaves) c = kInk;
      out.set(x, y, c);
    }
  }
  return out;
}

// The diagonal exchange down-right, the upper tile at (0, 0) and the lower one at (10, 15): each
// slides towards the other and out of sight at their common side, then, the colours exchanged,
// back in. The upper tile is drawn from further down in each frame, so it must have left the
// rows above by then; those keep the empty part drawn before.
constexpr HexAt kLower{10, 15};
constexpr std::array<HexAt, 4> kDiagonalSlide{{{2, 3}, {4, 6}, {7, 10}, {7, 11}}};

// The horizontal exchange, seen from the right tile at (20, 0). The left tile is drawn with the
// same pictures mirrored, over the part of the left cell next to the right one and most of the
// right cell; the rest of the left cell keeps its first frame until the last two. So the tiles
// lean together in the first frame and stay so, the edges at their common side change colour
// as the colours change hands, and the tiles change places in the last two frames. Only the
// first picture empties what the tile leaves; the later ones keep it, so that the mirrored
// draws leave the left cell as the first frame drew it.
constexpr int kHorizontalLean = 2;

Canvas horizontal_picture(int colour, int index) {
  return frame_picture(colour, {{20, 0}, {20 - kHorizontalLean, 0}, index == 0}, {20, 0}, kCell);
}

}  // namespace

Sheet make_desh() {
  Sheet sheet("desh", ColourSet::kPlay, display::kTileBufferSize);
  for (int c = 1; c <= sprites::kColours; ++c) {
    sheet.put(sprites::plain_tile(c), hex_tile(c, kBoardUnit));
  }
  for (int c = 1; c <= sprites::kColours; ++c) {
    for (int i = 0; i < sprites::kSwapFramesPerTable; ++i) {
      const sprites::SwapOffsets& o = sprites::kDownRightOffsets[static_cast<std::size_t>(i)];
      const HexAt slide = kDiagonalSlide[static_cast<std::size_t>(i)];
      sheet.put(sprites::swap_frame(sprites::SwapTable::kDiagonalUpper, c, i),
                frame_picture(c, {{0, 0}, slide}, {o.dx1, o.dy1}, 2 * kCell));
      sheet.put(sprites::swap_frame(sprites::SwapTable::kDiagonalLower, c, i),
                frame_picture(c, {kLower, {kLower.x - slide.x, kLower.y - slide.y}},
                              {kLower.x + o.dx2, kLower.y + o.dy2}, 2 * kCell));
      sheet.put(sprites::swap_frame(sprites::SwapTable::kHorizontal, c, i),
                horizontal_picture(c, i));
    }
  }
  for (int c = 1; c <= sprites::kColours; ++c) {
    for (int f = 1; f <= sprites::kClearFramesPerColour; ++f) {
      sheet.put(sprites::clear_frame(c, f - 1), hex_vanishing(c, f));
    }
  }
  sheet.put(sprites::kEmptyCell, hex_empty(kBoardUnit));
  sheet.put(sprites::kMark, hex_mark(kBoardUnit));
  for (int c = 1; c <= sprites::kColours; ++c) {
    sheet.put(sprites::reserve_tile(c), hex_tile(c, kReserveUnit));
  }
  sheet.put(sprites::kEmptySlot, hex_slot(kReserveUnit));
  sheet.put(sprites::kSlotMark, hex_mark(kReserveUnit));
  sheet.put(sprites::kFrameEdge, frame_edge());
  sheet.put(sprites::kFrameHalfCell, frame_half_cell());
  sheet.put(sprites::kTopBorder, top_border());
  sheet.put(sprites::kBottomBorder, bottom_border());
  return sheet;
}

}  // namespace artgen
