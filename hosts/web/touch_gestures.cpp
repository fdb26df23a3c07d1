#include "hosts/web/touch_gestures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "machine/machine.h"

namespace hosts::web {
namespace {

double length(double dx, double dy) {
  return std::hypot(dx, dy);
}

}  // namespace

HalfPixel half_pixel_of(GamePoint point) {
  auto half = [](double pixels, int size) {
    return std::clamp(static_cast<int>(std::floor(pixels * 2)), 0, 2 * size - 1);
  };
  return {half(point.x, machine::kScreenWidth), half(point.y, machine::kScreenHeight)};
}

void TouchGestures::down(GamePoint at, double css_per_pixel, const play::Shape* board) {
  cancel();
  release();
  phase_ = Phase::kResting;
  start_ = at;
  css_per_pixel_ = css_per_pixel > 0 ? css_per_pixel : 1.0;
  board_ = board;
  cell_ = play::kNoCell;
  if (board_ != nullptr) {
    play::PointerHit hit =
        board_->hit_test(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    if (hit.kind == play::PointerHit::Kind::kCell) cell_ = hit.cell;
  }
  neighbour_middles_.clear();
  if (cell_ == play::kNoCell) return;
  middle_ = play::cell_middle(*board_, cell_);
  for (int neighbour : board_->match_neighbours(cell_)) {
    neighbour_middles_.emplace_back(neighbour, play::cell_middle(*board_, neighbour));
  }
}

void TouchGestures::move(GamePoint at) {
  if (phase_ != Phase::kResting && phase_ != Phase::kSliding) return;
  if (cell_ != play::kNoCell) {
    if (std::optional<HalfPixel> click = swipe_click(at)) {
      click_at(*click);
      phase_ = Phase::kDone;
      return;
    }
  }
  double moved_css = length(at.x - start_.x, at.y - start_.y) * css_per_pixel_;
  if (moved_css > kTapSlop) phase_ = Phase::kSliding;
}

void TouchGestures::held() {
  if (phase_ != Phase::kResting || cell_ != play::kNoCell) return;
  HalfPixel position = half_pixel_of(start_);
  steps_.push_back({position, 0});
  steps_.push_back({position, 1});
  phase_ = Phase::kPressed;
}

void TouchGestures::up() {
  if (phase_ == Phase::kResting) click_at(half_pixel_of(start_));
  cancel();
}

void TouchGestures::cancel() {
  if (phase_ == Phase::kPressed) steps_.push_back({half_pixel_of(start_), 0});
  phase_ = Phase::kNone;
}

void TouchGestures::release() {
  if (!click_held_) return;
  steps_.push_back({click_position_, 0});
  click_held_ = false;
}

std::vector<MouseStep> TouchGestures::take_steps() {
  return std::exchange(steps_, {});
}

void TouchGestures::click_at(HalfPixel position) {
  steps_.push_back({position, 0});
  steps_.push_back({position, 1});
  click_held_ = true;
  click_position_ = position;
}

std::optional<HalfPixel> TouchGestures::swipe_click(GamePoint to) const {
  const double dx = to.x - start_.x;
  const double dy = to.y - start_.y;
  const double moved = length(dx, dy);
  if (moved == 0) return std::nullopt;
  int best = play::kNoCell;
  double best_cosine = -std::numeric_limits<double>::max();
  double best_distance = 0;
  for (const auto& [neighbour, other] : neighbour_middles_) {
    double ox = other.x - middle_.x;
    double oy = other.y - middle_.y;
    double distance = length(ox, oy);
    double cosine = (dx * ox + dy * oy) / (moved * distance);
    if (cosine > best_cosine) {
      best_cosine = cosine;
      best = neighbour;
      best_distance = distance;
    }
  }
  if (best == play::kNoCell || moved < best_distance / 3 ||
      moved * css_per_pixel_ < kShortestSwipe) {
    return std::nullopt;
  }
  std::optional<play::Point> point = play::point_selecting(*board_, cell_, best);
  if (!point) return std::nullopt;
  return HalfPixel{2 * point->x + 1, 2 * point->y + 1};
}

}  // namespace hosts::web
