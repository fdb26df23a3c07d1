// The host's scaled copy of the frame: exactly what scaling up by whole factors and smoothing
// each output pixel over the stretch it covers gives, computed here the long way on the
// scaled-up picture itself; whole factors copy pixels untouched; and a picture brought up to
// date by scaling only what a change reaches equals the picture scaled whole.
#include "hosts/common/frame_scaler.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace hosts {
namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

using Frame = std::vector<std::uint32_t>;
using Picture = std::vector<std::uint32_t>;

Frame random_frame(unsigned seed) {
  std::mt19937 random(seed);
  Frame frame(kFramePixels);
  // Runs of one colour, as the game draws, with single pixels between them.
  std::uint32_t colour = 0;
  for (std::uint32_t& pixel : frame) {
    if (random() % 5 == 0) colour = random() & 0xFFFFFFu;
    pixel = colour;
  }
  return frame;
}

FramePixels pixels_of(const Frame& frame) {
  return FramePixels(frame.data(), kFramePixels);
}

// One axis the long way: the source scaled up by `factor` as a list of source indexes, and for
// output pixel d the length (in 1/output units) of every scaled-up pixel it covers, added up by
// the source pixel it came from.
struct Coverage {
  int first = 0;
  int next_weight = 0;
};
std::vector<Coverage> coverage_of(int source, int output, int factor) {
  std::vector<int> scaled;
  for (int s = 0; s < source; ++s) {
    for (int i = 0; i < factor; ++i) scaled.push_back(s);
  }
  long long length = static_cast<long long>(scaled.size());
  std::vector<Coverage> result;
  for (int d = 0; d < output; ++d) {
    // Output pixel d covers [d length, (d + 1) length); scaled pixel j covers [j output, ...).
    std::map<int, long long> by_source;
    for (long long j = 0; j < length; ++j) {
      long long begin = std::max(d * length, j * output);
      long long end = std::min((d + 1) * length, (j + 1) * output);
      if (end > begin) by_source[scaled[static_cast<std::size_t>(j)]] += end - begin;
    }
    Coverage c;
    c.first = by_source.begin()->first;
    if (by_source.size() == 2) {
      c.next_weight = static_cast<int>((by_source.rbegin()->second * 256 + length / 2) / length);
    }
    EXPECT_LE(by_source.size(), 2u) << "output pixel " << d;
    result.push_back(c);
  }
  return result;
}

std::uint32_t mix_channels(std::uint32_t a, std::uint32_t b, int weight) {
  std::uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    int ca = static_cast<int>((a >> shift) & 0xFF);
    int cb = static_cast<int>((b >> shift) & 0xFF);
    result |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
  }
  return result;
}

// Rows mixed first, then columns, each rounded, one channel at a time.
Picture reference_picture(const Frame& frame, Size picture) {
  Size factors = whole_scale_factors({0, 0, picture.w, picture.h}, {});
  std::vector<Coverage> columns = coverage_of(kWidth, picture.w, factors.w);
  std::vector<Coverage> rows = coverage_of(kHeight, picture.h, factors.h);
  Picture out(static_cast<std::size_t>(picture.w) * picture.h);
  for (int y = 0; y < picture.h; ++y) {
    const Coverage& row = rows[static_cast<std::size_t>(y)];
    auto at = [&](int x, int source_row) {
      return frame[static_cast<std::size_t>(source_row * kWidth + x)];
    };
    auto mixed_row = [&](int x) {
      return row.next_weight > 0
                 ? mix_channels(at(x, row.first), at(x, row.first + 1), row.next_weight)
                 : at(x, row.first);
    };
    for (int x = 0; x < picture.w; ++x) {
      const Coverage& column = columns[static_cast<std::size_t>(x)];
      std::uint32_t pixel = column.next_weight > 0
                                ? mix_channels(mixed_row(column.first), mixed_row(column.first + 1),
                                               column.next_weight)
                                : mixed_row(column.first);
      out[static_cast<std::size_t>(y * picture.w + x)] = pixel;
    }
  }
  return out;
}

Picture scaled(FrameScaler& scaler, const Frame& frame, Size picture, Rect region) {
  Picture out(static_cast<std::size_t>(picture.w) * picture.h, kUntouched);
  scaler.scale(pixels_of(frame), region, out.data() + region.y * picture.w + region.x, picture.w);
  return out;
}

class ScaledPicture : public ::testing::TestWithParam<Size> {};

TEST_P(ScaledPicture, EqualsTheScaledUpPictureSmoothedTheLongWay) {
  Size picture = GetParam();
  Frame frame = random_frame(7);
  FrameScaler scaler;
  scaler.set_output(picture);
  Picture fast = scaled(scaler, frame, picture, {0, 0, picture.w, picture.h});
  Picture reference = reference_picture(frame, picture);
  int wrong = 0;
  for (std::size_t i = 0; i < fast.size(); ++i) {
    if (fast[i] != reference[i] && ++wrong <= 5) {
      ADD_FAILURE() << "pixel " << i % picture.w << "," << i / picture.w << ": " << std::hex
                    << fast[i] << " instead of " << reference[i];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(ScaledPicture, ARegionIsScaledAsInTheWholePictureAndNothingAroundIt) {
  Size picture = GetParam();
  Frame frame = random_frame(11);
  FrameScaler scaler;
  scaler.set_output(picture);
  Picture whole = scaled(scaler, frame, picture, {0, 0, picture.w, picture.h});
  std::mt19937 random(3);
  for (int round = 0; round < 20; ++round) {
    int x = static_cast<int>(random() % picture.w);
    int y = static_cast<int>(random() % picture.h);
    Rect region{x, y, 1 + static_cast<int>(random() % (picture.w - x)),
                1 + static_cast<int>(random() % (picture.h - y))};
    Picture part = scaled(scaler, frame, picture, region);
    for (int py = 0; py < picture.h; ++py) {
      for (int px = 0; px < picture.w; ++px) {
        bool inside = px >= region.x && px < region.x + region.w && py >= region.y &&
                      py < region.y + region.h;
        std::size_t i = static_cast<std::size_t>(py * picture.w + px);
        ASSERT_EQ(part[i], inside ? whole[i] : kUntouched)
            << "pixel " << px << "," << py << " of region " << region.x << "," << region.y << " "
            << region.w << "x" << region.h;
      }
    }
  }
}

TEST_P(ScaledPicture, ScalingWhatAChangeReachesBringsThePictureUpToDate) {
  Size picture = GetParam();
  Frame frame = random_frame(5);
  FrameScaler scaler;
  scaler.set_output(picture);
  Picture shown = scaled(scaler, frame, picture, {0, 0, picture.w, picture.h});
  std::mt19937 random(9);
  for (int round = 0; round < 20; ++round) {
    Frame before = frame;
    // A pointer-sized patch of new colour, sometimes at an edge of the frame.
    int x = static_cast<int>(random() % kWidth);
    int y = static_cast<int>(random() % kHeight);
    for (int dy = 0; dy < 16 && y + dy < kHeight; ++dy) {
      for (int dx = 0; dx < 16 && x + dx < kWidth; ++dx) {
        frame[static_cast<std::size_t>((y + dy) * kWidth + x + dx)] = random() & 0xFFFFFFu;
      }
    }
    Rect changed = changed_rect(pixels_of(before), pixels_of(frame));
    Rect region = scaler.output_of(changed);
    scaler.scale(pixels_of(frame), region, shown.data() + region.y * picture.w + region.x,
                 picture.w);
    ASSERT_EQ(shown, scaled(scaler, frame, picture, {0, 0, picture.w, picture.h}))
        << "after a change at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ScaledPicture,
    ::testing::Values(
        // The default window (columns whole, rows smoothed), fullscreen on 1920 x 1080 (both
        // smoothed), whole factors, the smallest window, and odd sizes of a resized window.
        Size{1280, 960}, Size{1440, 1080}, Size{960, 720}, Size{640, 400}, Size{320, 240},
        Size{333, 250}, Size{1001, 751}, Size{2560, 1920}),
    [](const ::testing::TestParamInfo<Size>& info) {
      return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    });

TEST(ScaledPicture, WholeFactorsCopyEachPixelUntouched) {
  Frame frame = random_frame(1);
  for (Size picture : {Size{640, 400}, Size{1280, 800}, Size{960, 1000}}) {
    FrameScaler scaler;
    scaler.set_output(picture);
    Picture out = scaled(scaler, frame, picture, {0, 0, picture.w, picture.h});
    int fx = picture.w / kWidth;
    int fy = picture.h / kHeight;
    for (int y = 0; y < picture.h; ++y) {
      for (int x = 0; x < picture.w; ++x) {
        ASSERT_EQ(out[static_cast<std::size_t>(y * picture.w + x)],
                  frame[static_cast<std::size_t>((y / fy) * kWidth + x / fx)])
            << picture.w << "x" << picture.h << " at " << x << "," << y;
      }
    }
  }
}

struct TapsCase {
  int source;
  int output;
  int factor;
  std::vector<Tap> taps;
};

class AxisTaps : public ::testing::TestWithParam<TapsCase> {};

TEST_P(AxisTaps, MixNeighboursByTheShareEachCovers) {
  const TapsCase& c = GetParam();
  EXPECT_EQ(axis_taps(c.source, c.output, c.factor), c.taps);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisTaps,
                         ::testing::Values(
                             // Two pixels into three: the middle one is half of each.
                             TapsCase{2, 3, 2, {{0, 0}, {0, 128}, {1, 0}}},
                             // Whole factors: no mixing anywhere.
                             TapsCase{2, 4, 2, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}},
                             // Three pixels into four through six: the second output is two thirds
                             // pixel 1, the third one third pixel 2.
                             TapsCase{3, 4, 2, {{0, 0}, {0, 171}, {1, 85}, {2, 0}}},
                             // Fewer outputs than sources: the nearest source pixel.
                             TapsCase{4, 2, 1, {{1, 0}, {3, 0}}}));

TEST(Blend, RoundsEachChannelToTheNearest) {
  std::mt19937 random(2);
  for (int weight = 0; weight <= 256; ++weight) {
    for (int round = 0; round < 64; ++round) {
      std::uint32_t a = random() & 0xFFFFFFu;
      std::uint32_t b = random() & 0xFFFFFFu;
      ASSERT_EQ(blend(a, b, weight), mix_channels(a, b, weight))
          << std::hex << a << " " << b << " weight " << std::dec << weight;
    }
  }
  EXPECT_EQ(blend(0xFFFFFF, 0xFFFFFF, 77), 0xFFFFFFu);
  EXPECT_EQ(blend(0x000000, 0xFFFFFF, 256), 0xFFFFFFu);
}

struct ChangeCase {
  const char* name;
  std::vector<std::pair<int, int>> changed_pixels;
  Rect rect;
};

class ChangedRect : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRect, HoldsEveryChangedPixelAndNoMore) {
  Frame before = random_frame(4);
  Frame after = before;
  for (auto [x, y] : GetParam().changed_pixels) {
    after[static_cast<std::size_t>(y * kWidth + x)] ^= 0x010101;
  }
  EXPECT_EQ(changed_rect(pixels_of(before), pixels_of(after)), GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedRect,
    ::testing::Values(ChangeCase{"None", {}, {}}, ChangeCase{"TopLeft", {{0, 0}}, {0, 0, 1, 1}},
                      ChangeCase{"BottomRight", {{319, 199}}, {319, 199, 1, 1}},
                      ChangeCase{"TwoApart", {{300, 10}, {20, 150}}, {20, 10, 281, 141}},
                      ChangeCase{"OneRow", {{5, 99}, {6, 99}, {200, 99}}, {5, 99, 196, 1}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hosts
