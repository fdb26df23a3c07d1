#include "play/touch_targets.h"

#include <algorithm>
#include <limits>

#include "machine/machine.h"

namespace play {
namespace {

// Every cell's sprite lies within this many pixels of its top-left pixel; a press outside that
// box never lands on the cell.
constexpr int kCellReach = 32;

// Calls visit(x, y, hit) for each pixel of the box around `cell` whose press lands on it.
template <typename Visit>
void for_each_pixel_of(const Shape& shape, int cell, Visit visit) {
  Point origin = shape.cell_position(cell);
  int left = std::max(origin.x - kCellReach, 0);
  int top = std::max(origin.y - kCellReach, 0);
  int right = std::min(origin.x + kCellReach, machine::kScreenWidth - 1);
  int bottom = std::min(origin.y + kCellReach, machine::kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      PointerHit hit = shape.hit_test(x, y);
      if (hit.kind == PointerHit::Kind::kCell && hit.cell == cell) visit(x, y, hit);
    }
  }
}

}  // namespace

PointF cell_middle(const Shape& shape, int cell) {
  double sum_x = 0;
  double sum_y = 0;
  int count = 0;
  for_each_pixel_of(shape, cell, [&](int x, int y, const PointerHit&) {
    sum_x += x;
    sum_y += y;
    ++count;
  });
  if (count == 0) return {};
  return {sum_x / count, sum_y / count};
}

std::optional<Point> point_selecting(const Shape& shape, int cell, int partner) {
  if (partner == kNoCell) return std::nullopt;
  double sum_x = 0;
  double sum_y = 0;
  int count = 0;
  for_each_pixel_of(shape, cell, [&](int x, int y, const PointerHit& hit) {
    if (hit.partner != partner) return;
    sum_x += x;
    sum_y += y;
    ++count;
  });
  if (count == 0) return std::nullopt;
  const double mean_x = sum_x / count;
  const double mean_y = sum_y / count;
  std::optional<Point> nearest;
  double nearest_distance = std::numeric_limits<double>::max();
  for_each_pixel_of(shape, cell, [&](int x, int y, const PointerHit& hit) {
    if (hit.partner != partner) return;
    double distance = (x - mean_x) * (x - mean_x) + (y - mean_y) * (y - mean_y);
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = Point{x, y};
    }
  });
  return nearest;
}

}  // namespace play
