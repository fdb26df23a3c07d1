// The --stats figures: percentiles by the nearest rank, to a tenth of a millisecond, however
// many samples and however long.
#include "hosts/common/latency_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace hosts {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique in the table.
struct PercentileCase {
  const char* name;
  std::vector<microseconds> samples;
  double percent;
  microseconds expected;
};

class Percentile : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(Percentile, IsTheSampleOfItsRank) {
  LatencyStats stats;
  for (microseconds sample : GetParam().samples) stats.add(sample);
  EXPECT_EQ(stats.percentile(GetParam().percent), GetParam().expected);
  EXPECT_EQ(stats.count(), GetParam().samples.size());
}

// The samples run from longest to shortest, so a percentile taken in order of arrival would come
// out wrong.
std::vector<microseconds> one_to_hundred_ms() {
  std::vector<microseconds> samples;
  for (int ms = 100; ms >= 1; --ms) samples.push_back(milliseconds(ms));
  return samples;
}

// The last rows pin how a sample is counted: in steps of 100 microseconds rounded down, so 2579
// reads as 2500, with 30 seconds held at 1000 ms and a negative time at 0. With no samples, the
// percentile is 0.
INSTANTIATE_TEST_SUITE_P(
    Samples, Percentile,
    ::testing::Values(
        PercentileCase{"NoSamples", {}, 50, microseconds(0)},
        PercentileCase{"OneSample", {microseconds(4200)}, 99, microseconds(4200)},
        PercentileCase{"Median", one_to_hundred_ms(), 50, milliseconds(50)},
        PercentileCase{"NinetyNinth", one_to_hundred_ms(), 99, milliseconds(99)},
        PercentileCase{"Highest", one_to_hundred_ms(), 100, milliseconds(100)},
        PercentileCase{"Lowest", one_to_hundred_ms(), 0, milliseconds(1)},
        // A rare long wait is the 99th percentile of a hundred samples only if two are long.
        PercentileCase{"OneOutlier",
                       [] {
                         // With 99 samples of 1 ms and one of 40 ms, the 99th percentile has rank
                         // 99, which is still a 1 ms sample; only rank 100 would reach the
                         // outlier.
                         std::vector<microseconds> s(99, microseconds(1000));
                         s.push_back(milliseconds(40));
                         return s;
                       }(),
                       99, microseconds(1000)},
        PercentileCase{"RoundedDownToTheResolution", {microseconds(2579)}, 50, microseconds(2500)},
        PercentileCase{"LongerThanASecond", {std::chrono::seconds(30)}, 50, milliseconds(1000)},
        PercentileCase{"Negative", {microseconds(-5)}, 50, microseconds(0)}),
    [](const ::testing::TestParamInfo<PercentileCase>& info) { return info.param.name; });

TEST(LatencyStats, AgreesWithSortedSamplesAtEveryPercent) {
  // The fixed seed gives the same samples on every run, so a failure can be repeated.
  std::mt19937 random(8);
  std::vector<microseconds> samples;
  LatencyStats stats;
  for (int i = 0; i < 5000; ++i) {
    // Whole tenths of a millisecond, so that the histogram loses nothing.
    microseconds sample(100 * static_cast<int>(random() % 400));
    // The samples reach at most 39.9 ms, far below the one-second limit, so the sorted list and
    // the histogram must agree exactly.
    samples.push_back(sample);
    stats.add(sample);
  }
  std::sort(samples.begin(), samples.end());
  for (int percent = 1; percent <= 100; ++percent) {
    // The division rounds up: at 1 percent, (5000 + 99) / 100 is 50, the 50th smallest sample, at
    // index 49. The loop starts at 1 because percent 0 would give rank 0, and rank - 1 would wrap.
    std::size_t rank = (samples.size() * static_cast<std::size_t>(percent) + 99) / 100;
    EXPECT_EQ(stats.percentile(percent), samples[rank - 1]) << percent << "%";
  }
}

TEST(LatencyStats, SummaryGivesMedianNinetyNinthAndCounts) {
  LatencyStats stats;
  for (microseconds sample : one_to_hundred_ms()) stats.add(sample);
  // The presents are the caller's number, while the inputs are counted from the samples added.
  EXPECT_EQ(
      stats.summary(120),
      "input to present: median 50.0 ms, 99th percentile 99.0 ms of 100 inputs; 120 presents");
}

}  // namespace
}  // namespace hosts
