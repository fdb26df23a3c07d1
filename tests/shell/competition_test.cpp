// The competition through the script host: started and left on the settings screen, level 8
// played to its end, and the ladder climbed with "cont" or the level replayed from the menu.
#include "play/competition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/large_squares.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/score.h"
#include "tests/shell/both_programs.h"
#include "tests/shell/whole_games.h"

namespace {

using scenario::json_number;
using scenario::json_string;

class Competition : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, Competition, scenario_test::kBothPrograms,
                         scenario_test::program_name);

constexpr long kCompetition = play::kOptCompetition;
constexpr long kInProgress = play::kOptInProgress;
constexpr long kSound = play::kOptSound;
// The bits a level word gives the options word, the colours aside.
constexpr long kLevelBits = 0x01FF;

long level_of(const std::string& json) {
  return json_number(json, "level", "competition");
}

// The options, colours and level of a board dealt for `level`.
void expect_level(const std::string& json, int level, display::ProgramId program) {
  play::LevelWord word = play::kLevelTable[static_cast<std::size_t>(level)];
  long options = json_number(json, "options");
  EXPECT_EQ(level_of(json), level);
  EXPECT_EQ(json_number(json, "level_pointer"), play::level_pointer_of_entry(level, program));
  EXPECT_EQ(json_number(json, "shape"), play::level_shape(word));
  EXPECT_EQ(options & kLevelBits, (word & kLevelBits) | kInProgress);
  EXPECT_EQ(json_number(json, "colour_count"), play::level_colours(word));
  EXPECT_EQ(std::popcount(static_cast<unsigned>(options & play::kOptColours)),
            play::level_colours(word));
  EXPECT_TRUE(options & kSound) << "a level never changes the sound";
}

TEST_P(Competition, StartsAtLevel8WhereOnlyTheModeBoxesAndTheArrowAct) {
  scenario::Run run = run_scenario("competition_from_small_squares");
  ASSERT_EQ(run.exit_status, 0);
  ASSERT_EQ(json_number(run.read("small.json"), "shape"), 1) << "small squares";
  EXPECT_EQ(json_number(run.read("small.json"), "level_pointer"), 0) << "none before a competition";

  // The level's options and colours, but the shape in memory stays until a game is dealt.
  std::string started = run.read("started.json");
  long options = json_number(started, "options");
  EXPECT_EQ(json_string(started, "screen"), "settings");
  EXPECT_EQ(options & kLevelBits,
            (play::kLevelTable[8] & kLevelBits & ~play::kOptShape & ~kInProgress) | 1);
  EXPECT_EQ(json_number(started, "colour_count"), 4);
  EXPECT_EQ(std::popcount(static_cast<unsigned>(options & play::kOptColours)), 4);
  EXPECT_EQ(level_of(started), 8);

  // Shapes, options and the competition box again change nothing; the arrow leads to the menu.
  std::string locked = run.read("locked.json");
  for (const char* key : {"options", "colour_count", "shape", "level_pointer"}) {
    EXPECT_EQ(json_number(locked, key), json_number(started, key)) << key;
  }
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");

  std::string level = run.read("level.json");
  EXPECT_EQ(json_string(level, "screen"), "playing");
  expect_level(level, 8, program());
  EXPECT_EQ(json_number(level, "options") & play::kOptColours, options & play::kOptColours);
}

TEST_P(Competition, TrainingKeepsTheLevelsSettings) {
  scenario::Run run = run_scenario("competition_then_training");
  ASSERT_EQ(run.exit_status, 0);
  long competition = json_number(run.read("competition.json"), "options");
  std::string training = run.read("training.json");
  EXPECT_EQ(json_string(training, "screen"), "settings");
  EXPECT_EQ(json_number(training, "options"), competition & ~kCompetition);
  EXPECT_EQ(json_number(training, "colour_count"), 4);
  EXPECT_EQ(training.find("\"competition\": "), std::string::npos);
  // In training the arrow leads on to the colours, and the options can be changed again.
  EXPECT_EQ(json_string(run.read("colours.json"), "screen"), "colours");
  std::string game = run.read("game.json");
  EXPECT_EQ(json_string(game, "screen"), "playing");
  EXPECT_EQ(json_number(game, "options"),
            (competition & ~kCompetition) | play::kOptScore | kInProgress);
}

TEST_P(Competition, MenuFromTheEndScreenAndANewGamePlayTheSameLevelAgain) {
  scenario::Run run = run_scenario("competition_menu_replays_level");
  ASSERT_EQ(run.exit_status, 0);
  std::string first = run.read("first.json");
  expect_level(first, 8, program());

  // The end button on a full board: -(144 x 40) + 200, shown as 0, "minable".
  std::string end = run.read("end.json");
  EXPECT_EQ(json_string(end, "screen"), "competition_end");
  EXPECT_EQ(json_number(end, "game_result", "competition"), -5560);

  std::string menu = run.read("menu.json");
  EXPECT_EQ(json_string(menu, "screen"), "main_menu");
  EXPECT_EQ(json_number(menu, "options"), json_number(first, "options"));
  EXPECT_EQ(level_of(menu), 8);

  std::string again = run.read("again.json");
  EXPECT_EQ(json_string(again, "screen"), "playing");
  EXPECT_EQ(json_number(again, "options"), json_number(first, "options"));
  EXPECT_NE(again.substr(again.find("\"board\"")), first.substr(first.find("\"board\"")))
      << "a new board of the same level";
}

TEST_P(Competition, AResultBelowTheFirstLevelEndsItWithTheLevelsSettingsForTraining) {
  scenario::Run run = run_scenario("competition_ends_below_level_0");
  ASSERT_EQ(run.exit_status, 0);
  long options = json_number(run.read("level.json"), "options");
  std::string over = run.read("over.json");
  EXPECT_EQ(json_string(over, "screen"), "main_menu");
  EXPECT_EQ(json_number(over, "options"), options & ~kCompetition);
  EXPECT_EQ(over.find("\"competition\": "), std::string::npos);
  // The settings screen is in training again and shows the last level's settings.
  EXPECT_EQ(json_string(run.read("settings.json"), "screen"), "settings");
  EXPECT_EQ(json_string(run.read("colours.json"), "screen"), "colours");
}

// The deal of level 8 at a time of day that chooses its colours and board.
std::string level_8_deal(const std::string& time) {
  return "# The competition box, the arrow straight back to the main menu, start: level 8.\n"
         "time " +
         time +
         "\n"
         "wait 80\nclick 118 60\nwait 10\nclick 70 66\nwait 5\nclick 300 85\nwait 10\n"
         "click 70 60\nwait 10\nrecord deal.rec\n";
}

struct ClimbCase {
  const char* name;
  const char* time;
  // The level that "cont" leads to: the search plays level 8 until its result leads there.
  int next;
};

// The moves are the rules' own: a search for a way to end level 8 with a result that leads to
// the row's level, kept with the deal in tests/scenarios/competition_cont_NAME.script.
TEST_P(Competition, WholeGameClimbsFromLevel8ByItsSettledResult) {
  const ClimbCase cases[] = {
      {"large_squares_with_the_clock", "10:00:00.00", 27},
      {"small_squares", "10:04:21.00", 9},
      {"hexagons", "10:00:09.00", 11},
      {"triangles", "10:00:09.00", 44},
  };
  play::LargeSquares shape;
  for (const ClimbCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string deal = level_8_deal(c.time);
    std::optional<play::GameState> dealt =
        scenario::read_record(run_script("competition_deal", deal), "deal.rec");
    ASSERT_TRUE(dealt);
    auto settled = [&](const play::GameState& state) {
      return play::settle_competition(state, shape);
    };
    auto leads_to_the_row = [&](const play::GameState& state) {
      std::int32_t result = settled(state);
      return play::next_level_entry(8, result) == c.next;
    };
    std::optional<std::vector<whole_games::Action>> actions = whole_games::search(
        *dealt, shape, whole_games::clearing_swaps, 12, 90, settled, leads_to_the_row);
    ASSERT_TRUE(actions) << "the rules found no way to level " << c.next;

    play::GameState expected = *dealt;
    std::string script = deal + "# The moves.\n";
    for (const whole_games::Action& action : *actions) {
      whole_games::perform(expected, shape, action);
      script += whole_games::action_clicks(action, shape) + "wait 5\n";
    }
    // A compaction's falls take a few hundred ticks; a board with tiles left is ended by hand.
    script += "wait 600\n";
    if (expected.remaining_tiles() != 0) script += "click 280 100\nwait 10\n";
    script += "state end.json\nscreenshot end.png\nclick 60 44\nwait 20\nstate next.json\n";
    std::string name = std::string("competition_cont_") + c.name;
    whole_games::expect_stored_game(name, script);

    scenario::Run game = run_script(name, script);
    ASSERT_EQ(game.exit_status, 0);
    std::string end = game.read("end.json");
    EXPECT_EQ(json_string(end, "screen"), "competition_end");
    EXPECT_EQ(json_number(end, "remaining_tiles"), expected.remaining_tiles());
    EXPECT_EQ(json_number(end, "game_result", "competition"), settled(expected));
    std::string next = game.read("next.json");
    EXPECT_EQ(json_string(next, "screen"), "playing");
    expect_level(next, c.next, program());
    EXPECT_EQ(json_number(next, "game_result", "competition"), settled(expected) - 8);
  }
}

}  // namespace
