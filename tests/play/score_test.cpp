#include "play/score.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "play/level_pointer.h"
#include "play/options.h"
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
        SettlementCase{"ShownStopsAt65535", 0, 0, 0, 0, 0, {0, 0, 0}, 500, 300, 65535}),
    [](const auto& info) { return std::string(info.param.name); });

// A saved level pointer counts from its own program's base.
TEST(Settlement, LevelIndexCountsEntriesFromTheProgramsBase) {
  struct Case {
    display::ProgramId program;
    std::uint16_t stored;
    int entry;
  };
  // A competition starts on entry 8: 7108 in game-ega, 6923 in game-cga.
  const Case cases[] = {{display::ProgramId::kEga, 7108, 8},
                        {display::ProgramId::kCga, 6923, 8},
                        {display::ProgramId::kCga, 6907 + 2 * 303, 303},
                        {display::ProgramId::kCga, 6907, 0}};
  for (const Case& c : cases) {
    GameState state;
    state.set_level_pointer(c.stored);
    EXPECT_EQ(play::level_index(state, play::level_pointer_base(c.program)), c.entry) << c.stored;
  }
}

}  // namespace
}  // namespace play_test
