#include "play/clock_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "play/options.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::ClockDigit;
using play::GameState;

constexpr std::uint16_t kReserve = play::kOptReserve;
constexpr std::uint16_t kCompaction = play::kOptCompaction;
constexpr std::uint16_t kScore = play::kOptScore;

struct StartCase {
  const char* name;
  int shape;
  std::uint16_t helps;
  int colours;
  int hours;
  int minutes;
  int seconds;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class ClockStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ClockStart, ComesFromTheHelpsTheColoursAndTheShape) {
  const StartCase& c = GetParam();
  GameState state;
  state.set_options(
      static_cast<std::uint16_t>(play::kOptionsAtStart | play::kOptClock | c.helps | c.shape));
  state.set_colour_count(static_cast<std::uint8_t>(c.colours));
  play::start_clock(state, NumbersOnlyShape(c.shape));
  play::ClockDigits d = state.clock();
  EXPECT_EQ(d.hours_tens, 0);
  EXPECT_EQ(d.hours, c.hours);
  EXPECT_EQ(d.minutes_tens * 10 + d.minutes_units, c.minutes);
  EXPECT_EQ(d.seconds_tens * 10 + d.seconds_units, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ClockStart,
    ::testing::Values(StartCase{"SixColoursNoHelps", play::kLargeSquares, 0, 6, 0, 3, 30},
                      StartCase{"AllHelpsFiveColours", play::kLargeSquares,
                                kReserve | kCompaction | kScore, 5, 0, 8, 0},
                      StartCase{"TwoColoursScoreOnly", play::kLargeSquares, kScore, 2, 0, 1, 15},
                      StartCase{"ThreeColoursCompaction", play::kTriangles, kCompaction, 3, 0, 3,
                                0},
                      StartCase{"SmallAllHelpsSixColours", play::kSmallSquares,
                                kReserve | kCompaction | kScore, 6, 0, 32, 0},
                      StartCase{"SmallReserveScoreSixColours", play::kSmallSquares,
                                kReserve | kScore, 6, 0, 30, 0},
                      StartCase{"HexagonsThreeColours", play::kHexagons, 0, 3, 0, 1, 15},
                      StartCase{"HexagonsSixColours", play::kHexagons, 0, 6, 0, 3, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockStart, DoesNothingWithTheClockOff) {
  GameState state;
  state.set_clock({.hours = 0, .hours_tens = 0, .minutes_tens = 4, .minutes_units = 4});
  play::start_clock(state, NumbersOnlyShape(play::kLargeSquares));
  EXPECT_EQ(state.clock().minutes_tens, 4);
  EXPECT_EQ(state.clock().seconds_units, 0);
}

play::ClockDigits digits(int hours, int minutes, int seconds) {
  return {static_cast<std::uint8_t>(hours),        0,
          static_cast<std::uint8_t>(minutes / 10), static_cast<std::uint8_t>(minutes % 10),
          static_cast<std::uint8_t>(seconds / 10), static_cast<std::uint8_t>(seconds % 10)};
}

struct CountCase {
  const char* name;
  int from_hours, from_minutes, from_seconds;
  int to_hours, to_minutes, to_seconds;
  ClockDigit highest_changed;
  bool time_up;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class CountDown : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountDown, BorrowsAndRaisesTimeUpAtZero) {
  const CountCase& c = GetParam();
  GameState state;
  state.set_clock(digits(c.from_hours, c.from_minutes, c.from_seconds));
  EXPECT_EQ(play::count_down_second(state), c.highest_changed);
  play::ClockDigits d = state.clock();
  EXPECT_EQ(d.hours, c.to_hours);
  EXPECT_EQ(d.minutes_tens * 10 + d.minutes_units, c.to_minutes);
  EXPECT_EQ(d.seconds_tens * 10 + d.seconds_units, c.to_seconds);
  EXPECT_EQ(state.option(play::kOptTimeUp), c.time_up);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CountDown,
    ::testing::Values(
        CountCase{"Units", 0, 3, 35, 0, 3, 34, ClockDigit::kSecondsUnits, false},
        CountCase{"TensOfSeconds", 0, 3, 20, 0, 3, 19, ClockDigit::kSecondsTens, false},
        CountCase{"Minutes", 0, 3, 0, 0, 2, 59, ClockDigit::kMinutesUnits, false},
        CountCase{"TensOfMinutes", 0, 20, 0, 0, 19, 59, ClockDigit::kMinutesTens, false},
        CountCase{"Hours", 1, 0, 0, 0, 59, 59, ClockDigit::kHours, false},
        CountCase{"TenSecondsLeftIsNotZero", 0, 0, 10, 0, 0, 9, ClockDigit::kSecondsTens, false},
        CountCase{"LastSecond", 0, 0, 1, 0, 0, 0, ClockDigit::kSecondsUnits, true},
        CountCase{"OnePastZeroReads255Hours", 0, 0, 0, 255, 59, 59, ClockDigit::kHours, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
