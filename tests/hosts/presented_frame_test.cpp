// The check every host makes before presenting: whether the game's picture changed since it was
// last taken, and the picture itself, black while the game has set no source.
#include "hosts/common/presented_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace hosts {
namespace {

// A picture of one colour, and how often it was rendered.
class OneColour final : public machine::FrameSource {
 public:
  std::uint64_t frame_generation() const override { return generation; }
  void render_frame(std::span<std::uint32_t, kFramePixels> out) const override {
    ++renders;
    std::fill(out.begin(), out.end(), colour);
  }

  std::uint64_t generation = 7;
  std::uint32_t colour = 0x00AA5500;
  mutable int renders = 0;
};

bool all_of_colour(FramePixels pixels, std::uint32_t colour) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == colour; });
}

TEST(PresentedFrame, IsTakenAgainOnlyOnceTheSourceDrewSomethingElse) {
  OneColour source;
  PresentedFrame frame;
  frame.set_source(&source);
  EXPECT_TRUE(frame.changed()) << "never taken";
  EXPECT_TRUE(all_of_colour(frame.take(), source.colour));
  EXPECT_FALSE(frame.changed());

  source.colour = 0x00FFFFFF;
  ++source.generation;
  EXPECT_TRUE(frame.changed());
  EXPECT_TRUE(all_of_colour(frame.take(), 0x00FFFFFF));
  EXPECT_FALSE(frame.changed());
  EXPECT_EQ(source.renders, 2);
}

TEST(PresentedFrame, ANewSourceOrALostPictureIsTakenAnewAtTheSameGeneration) {
  OneColour first;
  OneColour second;  // the same generation as the first
  PresentedFrame frame;
  frame.set_source(&first);
  frame.take();
  frame.set_source(&second);
  EXPECT_TRUE(frame.changed());
  frame.take();
  EXPECT_FALSE(frame.changed());
  frame.forget_taken();
  EXPECT_TRUE(frame.changed());
  frame.take();
  EXPECT_EQ(second.renders, 2);
}

TEST(PresentedFrame, WithoutASourceThePictureIsBlack) {
  OneColour source;
  PresentedFrame frame;
  frame.set_source(&source);
  frame.take();
  frame.set_source(nullptr);
  EXPECT_TRUE(frame.changed());
  EXPECT_TRUE(all_of_colour(frame.take(), 0));
  EXPECT_FALSE(frame.changed());
}

}  // namespace
}  // namespace hosts
