// How often a finger makes the swap it meant, on every board in a phone's two orientations: the
// web page's touch gestures (hosts/web/touch_gestures.h) fed with swipes and taps whose points lie
// scattered around the aimed ones, each counted as intended when the game's hit test of the
// click it makes names the cell and the neighbour aimed at.
//
// A phone 390 CSS pixels wide shows the picture 390 pixels wide in portrait, and 520 (390 high)
// in landscape. Where the tiles are smaller than the page's 28 CSS pixels, the page's zoomed view
// is used, at the factor its double tap gives. A swipe aims from the middle of a tile to the
// neighbour's middle; a tap aims at the point whose press swaps with that neighbour. Both ends are
// scattered with a normal spread of 6 CSS pixels (root mean square distance) around where they aim.
//
// The counters: swipes (the share of swipes that made the intended swap, the goal is 0.95 and
// more on every board), taps (the same for taps, which a finger cannot aim that finely) and zoom
// (the mean zoom they were made at).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "hosts/web/touch_gestures.h"
#include "play/shapes.h"
#include "play/touch_targets.h"

namespace {

constexpr double kScatterCss = 6.0;
// The page's zoomed view (web_library.js): tiles under this size are zoomed by the double tap
// to at least it, in steps of a half.
constexpr double kSmallTileCss = 28.0;
constexpr int kGestures = 2000;

struct Aim {
  int cell;
  int partner;
  play::PointF middle;
  play::PointF other;
  play::Point press;
};

std::vector<Aim> aims_of(const play::Shape& shape) {
  std::vector<Aim> aims;
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    for (int partner : shape.match_neighbours(cell)) {
      aims.push_back({cell, partner, play::cell_middle(shape, cell),
                      play::cell_middle(shape, partner),
                      *play::point_selecting(shape, cell, partner)});
    }
  }
  return aims;
}

double zoom_for(const Aim& aim, double css_per_pixel) {
  double tile_css =
      std::hypot(aim.other.x - aim.middle.x, aim.other.y - aim.middle.y) * css_per_pixel;
  if (tile_css >= kSmallTileCss) return 1.0;
  return std::ceil(2 * kSmallTileCss / tile_css) / 2;
}

bool intended(const play::Shape& shape, const Aim& aim,
              const std::vector<hosts::web::MouseStep>& steps) {
  for (const hosts::web::MouseStep& step : steps) {
    if (step.buttons == 0) continue;
    play::PointerHit hit = shape.hit_test(step.position.x / 2, step.position.y / 2);
    return hit.kind == play::PointerHit::Kind::kCell && hit.cell == aim.cell &&
           hit.partner == aim.partner;
  }
  return false;
}

void touch_swaps(benchmark::State& state) {
  const int shape_number = static_cast<int>(state.range(0));
  const double picture_css = state.range(1) == 0 ? 390.0 : 520.0;
  const play::Shape& shape = *play::shape_entry(shape_number).board;
  const std::vector<Aim> aims = aims_of(shape);
  std::mt19937 random(20270104u + static_cast<unsigned>(shape_number));
  std::uniform_int_distribution<std::size_t> pick(0, aims.size() - 1);
  std::normal_distribution<double> spread(0.0, kScatterCss / std::sqrt(2.0));
  long swipes_made = 0;
  long swipes_meant = 0;
  long taps_made = 0;
  long taps_meant = 0;
  double zoom_sum = 0;
  for (auto _ : state) {
    for (int gesture = 0; gesture < kGestures; ++gesture) {
      const Aim& aim = aims[pick(random)];
      const double zoom = zoom_for(aim, picture_css / 320.0);
      const double css_per_pixel = picture_css / 320.0 * zoom;
      zoom_sum += zoom;
      auto scattered = [&](double x, double y) {
        return hosts::web::GamePoint{x + 0.5 + spread(random) / css_per_pixel,
                                     y + 0.5 + spread(random) / css_per_pixel};
      };

      hosts::web::TouchGestures swipe;
      hosts::web::GamePoint from = scattered(aim.middle.x, aim.middle.y);
      hosts::web::GamePoint to = scattered(aim.other.x, aim.other.y);
      swipe.down(from, css_per_pixel, &shape);
      for (int move = 1; move <= 4; ++move) {
        swipe.move({from.x + (to.x - from.x) * move / 4, from.y + (to.y - from.y) * move / 4});
      }
      swipe.up();
      swipe.release();
      ++swipes_made;
      if (intended(shape, aim, swipe.take_steps())) ++swipes_meant;

      hosts::web::TouchGestures tap;
      tap.down(scattered(aim.press.x, aim.press.y), css_per_pixel, &shape);
      tap.up();
      tap.release();
      ++taps_made;
      if (intended(shape, aim, tap.take_steps())) ++taps_meant;
    }
  }
  state.counters["swipes"] = static_cast<double>(swipes_meant) / static_cast<double>(swipes_made);
  state.counters["taps"] = static_cast<double>(taps_meant) / static_cast<double>(taps_made);
  state.counters["zoom"] = zoom_sum / static_cast<double>(swipes_made);
  if (static_cast<double>(swipes_meant) < 0.95 * static_cast<double>(swipes_made)) {
    state.SkipWithError(("only " + std::to_string(state.counters["swipes"].value) +
                         " of the swipes made the swap they meant, under 0.95")
                            .c_str());
  }
}

// Shapes 0 to 3 (large squares, small squares, triangles, hexagons); 0 portrait, 1 landscape.
BENCHMARK(touch_swaps)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"shape", "landscape"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
