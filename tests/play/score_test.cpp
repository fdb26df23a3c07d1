#include "play/score.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "play/options.h"
#include "play/shapes.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

struct Score {
  int hundreds;
  int tens;
  int units;
};

struct PointsCase {
  const char* name;
  int colours;
  Score before;
  int points;  // negative: a loss
  bool paid;
  Score after;
};

void PrintTo(const PointsCase& c, std::ostream* os) {
  *os << c.name;
}

class Points : public ::testing::TestWithParam<PointsCase> {};

TEST_P(Points, MoveTheDigitsAndTheirGauges) {
  const PointsCase& c = GetParam();
  GameState state;
  state.set_colour_count(static_cast<std::uint8_t>(c.colours));
  play::reset_score(state);
  state.set_score_hundreds(static_cast<std::uint8_t>(c.before.hundreds));
  state.set_score_tens(static_cast<std::uint8_t>(c.before.tens));
  state.set_score_units(static_cast<std::uint8_t>(c.before.units));
  play::sync_gauges(state);

  EXPECT_EQ(play::score_points(state, c.points), c.paid);
  EXPECT_EQ(state.score_hundreds(), c.after.hundreds);
  EXPECT_EQ(state.score_tens(), c.after.tens);
  EXPECT_EQ(state.score_units(), c.after.units);
  EXPECT_EQ(state.units_gauge_y(), 190 - 6 * c.after.units);
  EXPECT_EQ(state.tens_gauge_y(), 190 - 6 * c.after.tens);
  EXPECT_EQ(state.hundreds_gauge_y(), 190 - 6 * c.after.hundreds);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Points,
    ::testing::Values(
        // Six colours: a carry takes 2 units at hundreds 0 and 1, then hundreds + 1.
        PointsCase{"TenPointsFromNothing", 6, {0, 0, 0}, 10, true, {0, 1, 8}},
        PointsCase{"EachFurtherTwoPointsATensBead", 6, {0, 1, 8}, 2, true, {0, 2, 8}},
        PointsCase{"OnePointCarriesIntoTheHundreds", 6, {0, 9, 9}, 1, true, {1, 8, 8}},
        PointsCase{"CarryAtFiveHundreds", 6, {5, 9, 9}, 1, true, {6, 4, 4}},
        PointsCase{"CarryStepStopsAtTen", 6, {9, 9, 9}, 1, true, {10, 0, 0}},
        PointsCase{"TwoColoursFirstCarryLeavesFive", 2, {0, 0, 9}, 1, true, {0, 1, 5}},
        PointsCase{"FullScoreOnlyMovesTheUnits", 6, {10, 9, 9}, 1, true, {10, 9, 0}},
        PointsCase{"FullScoreUnitsGoOn", 6, {10, 9, 0}, 3, true, {10, 9, 3}},
        PointsCase{"BorrowFromTheTens", 6, {0, 1, 0}, -2, true, {0, 0, 8}},
        PointsCase{"BorrowIsDecimal", 6, {1, 0, 0}, -1, true, {0, 9, 9}},
        PointsCase{"BorrowThroughBothColumns", 6, {2, 0, 1}, -2, true, {1, 9, 9}},
        PointsCase{"OneUnitCannotPayTwo", 6, {0, 0, 1}, -2, false, {0, 0, 0}},
        PointsCase{"NothingCannotPay", 6, {0, 0, 0}, -2, false, {0, 0, 0}},
        PointsCase{"NoPoints", 6, {3, 4, 5}, 0, true, {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Score, ResetTakesTheCarryBaseFromTheColours) {
  for (int colours = 2; colours <= 6; ++colours) {
    GameState state;
    state.set_colour_count(static_cast<std::uint8_t>(colours));
    state.set_score_tens(4);
    play::reset_score(state);
    EXPECT_EQ(state.carry_base(), 7 - colours);
    EXPECT_EQ(state.score_tens(), 0);
    EXPECT_EQ(state.tens_gauge_y(), 190);
  }
}

TEST(Score, CarryStepGrowsWithTheHundreds) {
  GameState state;
  state.set_carry_base(1);
  const int six_colours[] = {2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  for (int hundreds = 0; hundreds <= 10; ++hundreds) {
    state.set_score_hundreds(static_cast<std::uint8_t>(hundreds));
    EXPECT_EQ(play::carry_step(state), six_colours[hundreds]) << "hundreds " << hundreds;
  }
  state.set_carry_base(5);
  state.set_score_hundreds(0);
  EXPECT_EQ(play::carry_step(state), 5);
  state.set_score_hundreds(7);
  EXPECT_EQ(play::carry_step(state), 10);
}

struct SettlementCase {
  const char* name;
  int shape;
  std::uint16_t options;
  int remaining;
  int empty_reserve_slots;
  int compactions;
  Score score;
  int level;
  std::int32_t result;
  std::uint16_t shown;
};

void PrintTo(const SettlementCase& c, std::ostream* os) {
  *os << c.name;
}

class Settlement : public ::testing::TestWithParam<SettlementCase> {};

TEST_P(Settlement, WeighsWhatIsLeftAndScalesByTheLevel) {
  const SettlementCase& c = GetParam();
  NumbersOnlyShape shape(c.shape);
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | play::kOptCompetition |
                                               c.options | c.shape));
  state.set_remaining_tiles(static_cast<std::uint16_t>(c.remaining));
  for (int slot = 0; slot < shape.traits().reserve_slots; ++slot) {
    state.set_reserve(slot, slot < c.empty_reserve_slots ? 0 : 3);
  }
  state.set_compaction_count(static_cast<std::uint8_t>(c.compactions));
  state.set_score_hundreds(static_cast<std::uint8_t>(c.score.hundreds));
  state.set_score_tens(static_cast<std::uint8_t>(c.score.tens));
  state.set_score_units(static_cast<std::uint8_t>(c.score.units));
  std::int32_t result = play::settle_competition(state, shape);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(play::shown_result(result, c.level), c.shown);
}

constexpr std::uint16_t kReserve = play::kOptReserve;
constexpr std::uint16_t kCompaction = play::kOptCompaction;
constexpr std::uint16_t kScore = play::kOptScore;

INSTANTIATE_TEST_SUITE_P(
    Examples, Settlement,
    ::testing::Values(
        SettlementCase{"ClearedNoOptions", 0, 0, 0, 0, 0, {0, 0, 0}, 0, 300, 150},
        SettlementCase{"FiveLeftThreeReserveSlotsUsed", 0, kReserve, 5, 3, 0, {0, 0, 0}, 3, -24, 0},
        SettlementCase{"SmallTenLeftSixSlotsUsed", 1, kReserve, 10, 6, 0, {0, 0, 0}, 0, 82, 41},
        SettlementCase{"CompactionsCostFiftyEach", 0, kCompaction, 0, 0, 3, {0, 0, 0}, 1, 150, 150},
        SettlementCase{
            "SmallCompactionsCostPerTwo", 1, kCompaction, 0, 0, 3, {0, 0, 0}, 1, 250, 250},
        SettlementCase{"ScoreAddsATenth", 0, kScore, 0, 0, 0, {2, 5, 9}, 0, 325, 162},
        SettlementCase{"SmallScoreAddsAFortieth", 1, kScore, 0, 0, 0, {2, 5, 9}, 0, 306, 153},
        SettlementCase{"OptionsOffCountNothing", 0, 0, 0, 12, 9, {9, 9, 9}, 0, 300, 150},
        SettlementCase{"FarBelowZeroShowsZero", 0, 0, 144, 0, 0, {0, 0, 0}, 5, -5560, 0},
        SettlementCase{"ShownStopsAt65535", 0, 0, 0, 0, 0, {0, 0, 0}, 500, 300, 65535},
        SettlementCase{"TrianglesFiveLeftFourOfTenSlotsEmpty",
                       play::kTriangles,
                       kReserve,
                       5,
                       4,
                       0,
                       {0, 0, 0},
                       2,
                       -32,
                       0},
        SettlementCase{"HexagonsCountTenSlotsOnly",
                       play::kHexagons,
                       kReserve,
                       0,
                       0,
                       0,
                       {0, 0, 0},
                       0,
                       300,
                       150},
        SettlementCase{"HexagonsEveryHelpAndTheScore",
                       play::kHexagons,
                       kReserve | kCompaction | kScore,
                       1,
                       10,
                       3,
                       {1, 2, 7},
                       11,
                       -58,
                       0},
        SettlementCase{"TrianglesCompactionsCostFiftyEach",
                       play::kTriangles,
                       kCompaction,
                       0,
                       0,
                       2,
                       {0, 0, 0},
                       20,
                       200,
                       2100}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeTermCase {
  const char* name;
  int shape;
  play::ClockDigits clock;
  std::int32_t result;
};

// With the clock on, every 1000 seconds left (4000 on small squares) add one; a clock that has
// stepped past zero adds nothing. The starting times never reach 1000 seconds, so only a game
// saved with a longer time left shows the term.
TEST(Settlement, TheClockAddsOneForEachThousandSecondsLeft) {
  const TimeTermCase cases[] = {
      {"EightMinutes", play::kLargeSquares, {.minutes_units = 8}, 300},
      {"ThirtyTwoMinutesOnSmallSquares",
       play::kSmallSquares,
       {.minutes_tens = 3, .minutes_units = 2},
       300},
      {"AnHourAndFiveMinutes", play::kLargeSquares, {.hours = 1, .minutes_units = 5}, 303},
      {"AnHourAndFiveMinutesOnSmallSquares",
       play::kSmallSquares,
       {.hours = 1, .minutes_units = 5},
       300},
      {"NineHoursOnHexagons",
       play::kHexagons,
       {.hours = 9, .minutes_tens = 5, .minutes_units = 9, .seconds_tens = 5, .seconds_units = 9},
       335},
      {"NineHoursOnSmallSquares", play::kSmallSquares, {.hours = 9}, 308},
      {"PastZero",
       play::kLargeSquares,
       {.hours = 255, .minutes_tens = 5, .minutes_units = 9, .seconds_tens = 5, .seconds_units = 9},
       300},
  };
  for (const TimeTermCase& c : cases) {
    NumbersOnlyShape shape(c.shape);
    GameState state;
    state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | play::kOptCompetition |
                                                 play::kOptClock | c.shape));
    state.set_remaining_tiles(0);
    state.set_clock(c.clock);
    EXPECT_EQ(play::settle_competition(state, shape), c.result) << c.name;
  }
}

}  // namespace
}  // namespace play_test
