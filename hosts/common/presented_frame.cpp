#include "hosts/common/presented_frame.h"

#include <algorithm>

namespace hosts {

PresentedFrame::PresentedFrame() : pixels_(kFramePixels) {}

void PresentedFrame::set_source(const machine::FrameSource* source) {
  source_ = source;
  taken_generation_.reset();
}

std::uint64_t PresentedFrame::generation() const {
  return source_ != nullptr ? source_->frame_generation() : 0;
}

bool PresentedFrame::changed() const {
  return taken_generation_ != generation();
}

FramePixels PresentedFrame::take() {
  // Read before rendering, so that a change made meanwhile is still seen as one.
  std::uint64_t shown = generation();
  std::span<std::uint32_t, kFramePixels> pixels(pixels_.data(), kFramePixels);
  if (source_ != nullptr) {
    source_->render_frame(pixels);
  } else {
    std::fill(pixels.begin(), pixels.end(), 0);
  }
  taken_generation_ = shown;
  return pixels;
}

}  // namespace hosts
