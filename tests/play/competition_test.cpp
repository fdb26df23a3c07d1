#include "play/competition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "display/programs.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/shapes.h"

namespace {

using play::GameState;

constexpr std::uint16_t kReserve = play::kOptReserve;
constexpr std::uint16_t kCompaction = play::kOptCompaction;
constexpr std::uint16_t kScore = play::kOptScore;
constexpr std::uint16_t kClock = play::kOptClock;
constexpr std::uint16_t kHelpsAndClock = kReserve | kCompaction | kScore | kClock;

struct LevelCase {
  int entry;
  int shape;
  int colours;
  std::uint16_t options;  // the helps, the score and the clock
};

// The first and last entry of every group, the start of each group's half with the clock, and
// the levels the competition starts on or reaches first.
TEST(LevelTable, GroupsOfHelpsThenTheClockThenColoursThenShapes) {
  const LevelCase cases[] = {
      {0, play::kLargeSquares, 6, kReserve | kCompaction},
      {3, play::kHexagons, 6, kReserve | kCompaction},
      {4, play::kLargeSquares, 5, kReserve | kCompaction},
      {6, play::kTriangles, 5, kReserve | kCompaction},
      {8, play::kLargeSquares, 4, kReserve | kCompaction},
      {9, play::kSmallSquares, 4, kReserve | kCompaction},
      {15, play::kHexagons, 3, kReserve | kCompaction},
      {16, play::kLargeSquares, 2, kReserve | kCompaction},
      {18, play::kTriangles, 2, kReserve | kCompaction},
      {19, play::kLargeSquares, 6, kReserve | kCompaction | kClock},
      {37, play::kTriangles, 2, kReserve | kCompaction | kClock},
      {38, play::kLargeSquares, 6, kReserve | kCompaction | kScore},
      {76, play::kLargeSquares, 6, kReserve},
      {81, play::kSmallSquares, 5, kReserve},
      {114, play::kLargeSquares, 6, kReserve | kScore},
      {152, play::kLargeSquares, 6, kCompaction},
      {190, play::kLargeSquares, 6, kCompaction | kScore},
      {228, play::kLargeSquares, 6, 0},
      {265, play::kTriangles, 2, kClock},
      {266, play::kLargeSquares, 6, kScore},
      {285, play::kLargeSquares, 6, kScore | kClock},
      {303, play::kTriangles, 2, kScore | kClock},
  };
  for (const LevelCase& c : cases) {
    play::LevelWord word = play::kLevelTable[static_cast<std::size_t>(c.entry)];
    EXPECT_EQ(play::level_shape(word), c.shape) << c.entry;
    EXPECT_EQ(play::level_colours(word), c.colours) << c.entry;
    EXPECT_EQ(word & kHelpsAndClock, c.options) << c.entry;
  }
}

TEST(LevelTable, EveryLevelIsACompetitionDealtWithEnoughColours) {
  for (int entry = 0; entry < play::kLevelCount; ++entry) {
    play::LevelWord word = play::kLevelTable[static_cast<std::size_t>(entry)];
    EXPECT_EQ(word & 0x001C, play::kOptCompetition | play::kOptInProgress) << entry;
    int fewest = play::shape_entry(play::level_shape(word)).traits.fewest_colours;
    EXPECT_GE(play::level_colours(word), fewest) << entry;
    EXPECT_LE(play::level_colours(word), 6) << entry;
  }
}

struct ApplyCase {
  const char* name;
  play::LevelWord word;
  std::uint16_t seed;
  std::uint16_t sound;
  std::uint16_t colours_left;
};

// The generator from seed 0 gives 2, 4, 5, 1, 1, 2, 0, 5, 5, 3, 0, ...: seed 59815 continues with
// 1, 1, 2 and seed 63603 with 5, 5, 3, 0.
TEST(ApplyLevelWord, DropsTheFirstEnabledColourFromEachDrawnOneAndKeepsTheSound) {
  auto colours = [](std::initializer_list<int> list) {
    std::uint16_t bits = 0;
    for (int c : list) bits |= play::opt_colour(c);
    return bits;
  };
  const ApplyCase cases[] = {
      {"SixColoursDropNone", play::kLevelTable[0], 0, play::kOptSound, play::kOptColours},
      {"FourColoursDropTheTwoDrawn", play::kLevelTable[8], 0, play::kOptSound,
       colours({1, 2, 4, 6})},
      {"ADrawnColourAlreadyOffPassesToTheNext", play::kLevelTable[12], 59815, play::kOptSound,
       colours({1, 5, 6})},
      {"TheSearchWrapsFromSixToOne", play::kLevelTable[16], 63603, 0, colours({3, 5})},
      {"SoundOffStaysOff", play::kLevelTable[303], 0, 0, colours({1, 4})},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state;
    // A training game with every other option on, which the level replaces.
    state.set_options(
        static_cast<std::uint16_t>((0x7FFF & ~play::kOptColours) | c.sound | play::opt_colour(1)));
    state.set_colour_count(1);
    play::Random random;
    random.set_seed(c.seed);
    play::apply_level_word(state, c.word, random);
    EXPECT_EQ(state.options(),
              static_cast<std::uint16_t>((c.word & 0x01FF) | c.colours_left | c.sound));
    EXPECT_EQ(state.colour_count(), play::level_colours(c.word));
    EXPECT_EQ(std::popcount(c.colours_left), state.colour_count());
  }
}

TEST(GameResult, SixteenBitAmountsCarryAndBorrowThroughTheHighWord) {
  std::int32_t result = 0xFFFF;
  play::result_add(result, 1);
  EXPECT_EQ(result, 0x10000);
  play::result_subtract(result, 1);
  EXPECT_EQ(result, 0xFFFF);
  result = 0;
  play::result_subtract(result, 0xFFFF);
  EXPECT_EQ(result, -65535);
  play::result_subtract(result, 1);
  EXPECT_EQ(result, -65536);
  play::result_add(result, 0xFFFF);
  EXPECT_EQ(result, -1);
  play::result_add(result, 201);
  EXPECT_EQ(result, 200);
}

struct NextCase {
  int level;
  std::int32_t settled;
  std::int32_t result;  // after the level's number is taken off
  std::optional<int> next;
};

TEST(NextLevel, AQuarterOfTheResultLessTheLevelTowardsMinusInfinity) {
  const NextCase cases[] = {
      {8, 300, 292, 81},
      {8, 0, -8, 6},
      {8, -30, -38, std::nullopt},
      {8, 9, 1, 8},
      {8, 7, -1, 7},
      {8, 4, -4, 7},
      {8, 3, -5, 6},
      {8, -24, -32, 0},
      {8, -25, -33, std::nullopt},
      {0, 0, 0, 0},
      {0, 3, 3, 0},
      {0, -1, -1, std::nullopt},
      {250, 300, 50, 262},
      {290, 300, 10, 292},
      {300, 300, 0, 300},
      {280, 400, 120, 303},
      {303, 65535 * 150, 65535 * 150 - 303, 303},
      {303, -5560, -5863, std::nullopt},
  };
  for (const NextCase& c : cases) {
    std::int32_t result = c.settled;
    EXPECT_EQ(play::next_level_entry(c.level, result), c.next) << c.level << " " << c.settled;
    EXPECT_EQ(result, c.result) << c.level << " " << c.settled;
  }
}

struct PointerCase {
  std::uint16_t pointer;
  std::optional<int> entry;
};

// game-ega stores 7092 + 2 x entry, game-cga 6907 + 2 x entry: even values are the first's, odd
// ones the second's.
TEST(LevelPointer, EitherProgramsValueNamesItsEntryAndNothingElseNamesOne) {
  const PointerCase cases[] = {
      {7092, 0},
      {7108, 8},
      {7698, 303},
      {7700, std::nullopt},
      {7090, std::nullopt},
      {6907, 0},
      {6923, 8},
      {7093, 93},
      {7513, 303},
      {7515, std::nullopt},
      {7514, 211},
      {6905, std::nullopt},
      {6908, std::nullopt},
      {0, std::nullopt},
      {1, std::nullopt},
      {0xFFFF, std::nullopt},
  };
  for (const PointerCase& c : cases) {
    EXPECT_EQ(play::level_entry_of_pointer(c.pointer), c.entry) << c.pointer;
  }
  // Every program's entries, so that a program's base that puts an entry where another
  // program's lie is caught.
  for (const display::ProgramDescription* program : display::kPrograms) {
    std::uint16_t base = play::level_pointer_base(program->id);
    for (int entry = 0; entry < play::kLevelCount; ++entry) {
      std::uint16_t pointer = play::level_pointer_of_entry(entry, program->id);
      ASSERT_EQ(play::level_entry_of_pointer(pointer), entry) << program->name << " " << pointer;
      ASSERT_EQ(play::level_index(pointer, base), entry) << pointer;
    }
  }
}

struct LoadedPointerCase {
  const char* name;
  std::uint16_t options;
  std::uint16_t pointer;
  display::ProgramId program;
  std::optional<std::uint16_t> kept;
};

TEST(LevelPointer, ALoadedCompetitionKeepsItsLevelInThisProgramsEncoding) {
  constexpr std::uint16_t kTraining = play::kOptionsAtStart;
  constexpr std::uint16_t kCompetition = play::kOptionsAtStart | play::kOptCompetition;
  constexpr display::ProgramId kEga = display::ProgramId::kEga;
  constexpr display::ProgramId kCga = display::ProgramId::kCga;
  const LoadedPointerCase cases[] = {
      {"TrainingBeforeAnyCompetition", kTraining, 0, kEga, 0},
      {"TrainingAfterACompetition", kTraining, 7108, kCga, 7108},
      {"TrainingWithAnyValue", kTraining, 12345, kEga, 12345},
      {"OwnCompetition", kCompetition, 7108, kEga, 7108},
      {"OwnCompetitionOnCga", kCompetition, 6923, kCga, 6923},
      {"CgaCompetitionOnEga", kCompetition, 6923, kEga, 7108},
      {"EgaCompetitionOnCga", kCompetition, 7698, kCga, 7513},
      {"CompetitionWithTheStartUpPointer", kCompetition, 0, kEga, std::nullopt},
      {"CompetitionPastTheLastEntry", kCompetition, 7700, kEga, std::nullopt},
      {"CompetitionBelowBothBases", kCompetition, 6906, kCga, std::nullopt},
  };
  for (const LoadedPointerCase& c : cases) {
    EXPECT_EQ(play::loaded_level_pointer(c.options, c.pointer, c.program), c.kept) << c.name;
  }
}

}  // namespace
