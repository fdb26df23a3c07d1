#include "play/painters.h"

#include <array>

#include "play/hex_tri/hexagons_painter.h"
#include "play/hex_tri/triangles_painter.h"
#include "play/options.h"
#include "play/squares_painter.h"

namespace play {
namespace {

// In the order of kShapes.
constexpr std::array<PainterMaker, 4> kPainterMakers{make_large_squares_painter,
                                                     make_small_squares_painter,
                                                     make_triangles_painter, make_hexagons_painter};
static_assert(kPainterMakers.size() == std::tuple_size_v<decltype(kShapes)>);

}  // namespace

PainterMaker painter_maker(int shape) {
  return kPainterMakers[static_cast<std::size_t>(shape & kOptShape)];
}

}  // namespace play
