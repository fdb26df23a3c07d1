// The game's picture as a host presents it: the frame source the program set, whether it has
// changed since the host last took its pixels, and those pixels. Without a source the picture is
// black, as the screen is before the game draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "machine/machine.h"

namespace hosts {

inline constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(machine::kScreenWidth) * machine::kScreenHeight;
using FramePixels = std::span<const std::uint32_t, kFramePixels>;

class PresentedFrame {
 public:
  PresentedFrame();

  // A new source is taken anew at the next present.
  void set_source(const machine::FrameSource* source);
  // True when the picture changed since it was last taken, or was never taken.
  bool changed() const;
  // What was presented is lost (the display's textures): the next present takes it anew.
  void forget_taken() { taken_generation_.reset(); }
  // Renders the picture and notes it as presented; valid until the next take.
  FramePixels take();

 private:
  std::uint64_t generation() const;

  const machine::FrameSource* source_ = nullptr;
  std::optional<std::uint64_t> taken_generation_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace hosts
