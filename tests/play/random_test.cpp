#include "play/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, SeedZeroGivesTwo) {
  play::Random random;
  random.set_seed(0);
  EXPECT_EQ(random.next(), 2);
  EXPECT_EQ(random.seed(), 32377);
}

TEST(Random, SeedComesFromSecondsAndHundredths) {
  play::Random random;
  random.seed_from({13, 45, 12, 34});
  EXPECT_EQ(random.seed(), 12 * 256 + 34);
  random.seed_from({23, 59, 59, 99});
  EXPECT_EQ(random.seed(), 59 * 256 + 99);
}

TEST(Random, FullPeriodWeighsZeroSevenAndTheOthersSixIn37) {
  play::Random random;
  random.set_seed(1234);
  std::array<int, 6> counts{};
  for (int n = 0; n < 65536; ++n) {
    int k = random.next();
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 5);
    ++counts[static_cast<std::size_t>(k)];
    if (n < 65535) {
      ASSERT_NE(random.seed(), 1234) << "period ended early at " << n;
    }
  }
  EXPECT_EQ(random.seed(), 1234);
  // Every seed once: r = seed mod 37 takes 0..8 1772 times and 9..36 1771 times.
  EXPECT_EQ(counts, (std::array<int, 6>{12399, 10628, 10628, 10627, 10627, 10627}));
}

}  // namespace
