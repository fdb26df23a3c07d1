// The 320 x 200 frame scaled into the picture's rectangle in one copy: each axis is scaled up by
// a whole factor with nearest-neighbour sampling and, only where that factor overshoots the
// rectangle, smoothed down to it, each output pixel the average of the stretch it covers (so an
// edge blurs over at most one pixel). Only the part of the picture that a change reaches is
// scaled again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/common/presented_frame.h"
#include "hosts/common/view_geometry.h"
#include "machine/machine.h"

namespace hosts {

// One output pixel along an axis: source pixel `first` mixed with the next one, which weighs
// `next_weight` 256ths (0: `first` alone).
struct Tap {
  int first = 0;
  int next_weight = 0;
  bool operator==(const Tap&) const = default;
};

// The taps of `output` pixels over `source` pixels scaled up by the whole `factor` first. An
// output smaller than the source samples the nearest source pixel.
std::vector<Tap> axis_taps(int source, int output, int factor);

// Two 0x00RRGGBB pixels mixed, `b` weighing `weight` 256ths (0 to 256); each channel rounded
// to the nearest value.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
  auto w = static_cast<std::uint32_t>(weight);
  std::uint32_t red_blue =
      (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
  std::uint32_t green =
      (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
  return red_blue | green;
}

class FrameScaler {
 public:
  // The picture's size in output pixels.
  void set_output(Size picture);
  Size output() const { return output_; }
  // The output pixels (relative to the picture) that depend on that rectangle of the frame.
  Rect output_of(Rect source) const;
  // Writes that rectangle of the picture to `out`, its top-left pixel, whose rows lie `pitch`
  // pixels apart.
  void scale(FramePixels frame, Rect region, std::uint32_t* out, std::ptrdiff_t pitch);

 private:
  Size output_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // The whole factor of the columns when they need no smoothing (0 when they do).
  int column_factor_ = 0;
  std::vector<std::uint32_t> mixed_row_;
};

// The smallest rectangle holding every pixel that differs between the frames; empty when none.
Rect changed_rect(FramePixels before, FramePixels after);

}  // namespace hosts
