// A game saved in mid-play and loaded in a new run goes on exactly as the run that never
// stopped: every byte of the record, move after move and undo after undo, whichever of the two
// programs saved it and whichever loads it. The game is played
// with the reserve, the compaction, the score and the clock, by moves the rules choose; the
// loading run is started at the time of day that puts its resumed game on the same tick as the
// uninterrupted one, so that even the clock's digits agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "harness/scenario.h"
#include "hosts/common/bios_clock.h"
#include "play/compaction.h"
#include "play/history.h"
#include "play/options.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"
#include "play/side_panel.h"
#include "tests/shell/dialog_support.h"

namespace {

using play::GameState;
using scenario::json_number;
using scenario::json_string;

// A board shape and its radio on the settings screen.
struct ShapeRow {
  const char* name;
  int shape;
  int radio_x;
  int radio_y;
};

void PrintTo(const ShapeRow& row, std::ostream* os) {
  *os << row.name;
}

constexpr const char* kStartTime = "10:00:00.00";
// State dumps, one a tick, that show when the game screen comes back.
constexpr int kProbeTicks = 30;
constexpr int kTailActions = 50;

// A player's action and the clicks that make it.
struct Action {
  std::string clicks;
  std::string what;
};

// Pixels of the board and the reserve by what a press there does.
class Targets {
 public:
  explicit Targets(const play::Shape& shape) {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 208; ++x) {
        play::PointerHit hit = shape.hit_test(x, y);
        if (hit.kind != play::PointerHit::Kind::kCell) continue;
        swaps_.try_emplace({hit.cell, hit.partner}, play::Point{x, y});
        cells_.try_emplace(hit.cell, play::Point{x, y});
      }
    }
    const play::panel::Area& reserve = play::panel::kReserveArea;
    for (int y = reserve.top; y <= reserve.bottom; ++y) {
      for (int x = reserve.left; x <= reserve.right; ++x) {
        int slot = shape.reserve_slot_at(x, y);
        if (slot != play::kNoCell) slots_.try_emplace(slot, play::Point{x, y});
      }
    }
  }

  const std::map<std::pair<int, int>, play::Point>& swaps() const { return swaps_; }
  play::Point cell(int cell) const { return cells_.at(cell); }
  play::Point slot(int slot) const { return slots_.at(slot); }

 private:
  std::map<std::pair<int, int>, play::Point> swaps_;
  std::map<int, play::Point> cells_;
  std::map<int, play::Point> slots_;
};

std::string click(play::Point p) {
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// Plays the model of the game as the play loop would, and writes down the clicks.
class Player {
 public:
  Player(const GameState& dealt, const play::Shape& shape)
      : state_(dealt), shape_(shape), targets_(shape) {}

  const GameState& state() const { return state_; }
  const std::vector<Action>& actions() const { return actions_; }

  // The swap that earns most, if any clears tiles; with `any`, the best even if it clears none.
  bool swap(bool any) {
    std::optional<std::pair<std::pair<int, int>, play::Point>> best;
    int best_points = -3;
    for (const auto& [cells, at] : targets_.swaps()) {
      if (cells.second == play::kNoCell || state_.cell(cells.first) == 0 ||
          state_.cell(cells.second) == 0) {
        continue;
      }
      GameState trial = state_;
      int points = play::swap_tiles(trial, shape_, cells.first, cells.second).points();
      if (points > best_points) {
        best_points = points;
        best = {cells, at};
      }
    }
    if (!best || (!any && best_points < 0)) return false;
    play::SwapMove move = play::swap_tiles(state_, shape_, best->first.first, best->first.second);
    if (state_.option(play::kOptScore) && !play::score_points(state_, move.points())) {
      play::undo_step(state_, shape_);
    } else {
      recount();
    }
    actions_.push_back({click(best->second) + "wait 20\n", "swap"});
    return true;
  }

  void compact() {
    play::compact_board(state_, shape_);
    recount();
    actions_.push_back({"click 230 120\nwait 400\n", "compaction"});
  }

  // A reserve tile into an empty cell, one that clears neighbours when there is one.
  bool place() {
    std::optional<std::pair<int, int>> chosen;
    for (int slot = 0; slot < shape_.traits().reserve_slots && !chosen; ++slot) {
      if (!play::can_pick(state_, shape_, slot)) continue;
      for (int cell = 0; cell < shape_.cell_count(); ++cell) {
        if (state_.cell(cell) != 0) continue;
        GameState trial = state_;
        std::optional<play::Placement> placed = play::place_reserve_tile(trial, shape_, slot, cell);
        if (!chosen || (placed && !placed->cleared.empty())) chosen = {slot, cell};
        if (placed && !placed->cleared.empty()) break;
      }
    }
    if (!chosen) return false;
    std::optional<play::Placement> placed =
        play::place_reserve_tile(state_, shape_, chosen->first, chosen->second);
    play::score_placement(state_, *placed);
    recount();
    actions_.push_back({click(targets_.slot(chosen->first)) + "wait 5\n" +
                            click(targets_.cell(chosen->second)) + "wait 20\n",
                        "placement"});
    return true;
  }

  void undo() {
    play::undo_step(state_, shape_);
    actions_.push_back({"click 230 100\nwait 10\n", "undo"});
  }

 private:
  void recount() {
    state_.set_remaining_tiles(static_cast<std::uint16_t>(play::count_tiles(state_, shape_).total));
  }

  GameState state_;
  const play::Shape& shape_;
  Targets targets_;
  std::vector<Action> actions_;
};

// Reserve, compaction, score and clock on, colours 3 to 6 off (as many as the shape lets go),
// the shape chosen; then the start button.
std::string deal_script(const ShapeRow& row) {
  return std::string("time ") + kStartTime +
         "\nwait 90\nclick 118 60\nwait 10\n"
         "click " +
         std::to_string(row.radio_x) + " " + std::to_string(row.radio_y) +
         "\nwait 5\nclick 234 39\nclick 152 66\nclick 193 66\nclick 234 66\n"
         "click 300 85\nwait 10\nclick 202 39\nclick 70 66\nclick 136 66\nclick 202 66\n"
         "click 300 80\nwait 10\nclick 78 60\nwait 20\nrecord deal.rec\n";
}

std::string probes() {
  std::string lines;
  for (int tick = 0; tick < kProbeTicks; ++tick) {
    lines += "state probe" + std::to_string(tick) + ".json\nwait 1\n";
  }
  return lines;
}

// The tick, counted from the start of the run, at which the game screen was back.
long resumed_at(const scenario::Run& run) {
  for (int tick = 0; tick < kProbeTicks; ++tick) {
    std::string probe = run.read("probe" + std::to_string(tick) + ".json");
    if (json_string(probe, "screen") == "playing") return json_number(probe, "ticks");
  }
  ADD_FAILURE() << "the game screen did not come back";
  return 0;
}

std::string tail_script(const std::vector<Action>& tail) {
  std::string lines = "state tail_start.json\nrecord tail_start.rec\n";
  for (std::size_t i = 0; i < tail.size(); ++i) {
    lines +=
        "# " + tail[i].what + "\n" + tail[i].clicks + "record tail" + std::to_string(i) + ".rec\n";
  }
  return lines + "screenshot end.png\n";
}

std::string time_of_tick(std::uint64_t tick) {
  machine::TimeOfDay t = hosts::time_of_day_at_tick(static_cast<std::uint32_t>(tick));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                t.hundredths);
  EXPECT_EQ(hosts::first_tick_at_or_after(t), tick) << text;
  return text;
}

std::uint64_t tick_of(const char* time) {
  int h = 0;
  int m = 0;
  int s = 0;
  int c = 0;
  std::sscanf(time, "%d:%d:%d.%d", &h, &m, &s, &c);
  return hosts::first_tick_at_or_after({static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m),
                                        static_cast<std::uint8_t>(s),
                                        static_cast<std::uint8_t>(c)});
}

// Everything but the clock, which the model does not run.
std::string difference_but_the_clock(const std::string& record, const GameState& model) {
  GameState game;
  if (record.size() != play::kRecordSize) return "no record";
  std::copy(record.begin(), record.end(), game.bytes().begin());
  game.set_clock(model.clock());
  game.set_clock_last_second(model.clock_last_second());
  return dialog_test::first_difference(game.bytes(), model.bytes());
}

// The program that plays and saves the game, and the one that loads it.
struct Programs {
  display::ProgramId saver;
  display::ProgramId loader;
};

void PrintTo(const Programs& p, std::ostream* os) {
  *os << scenario::short_name(p.saver) << " to " << scenario::short_name(p.loader);
}

class SaveRoundTrip : public ::testing::TestWithParam<std::tuple<ShapeRow, Programs>> {};

TEST_P(SaveRoundTrip, ALoadedGameGoesOnExactlyAsTheGameThatNeverStopped) {
  const ShapeRow& row = std::get<0>(GetParam());
  const Programs& programs = std::get<1>(GetParam());
  const play::ShapeEntry& entry = play::shape_entry(row.shape);
  ASSERT_NE(entry.board, nullptr);
  dialog_test::SaveFolder folder(std::string("round_trip_") + row.name);

  scenario::Run dealt = scenario::run_script(programs.saver, std::string("deal_") + row.name,
                                             deal_script(row), {}, folder.path());
  std::optional<GameState> deal = scenario::read_record(dealt, "deal.rec");
  ASSERT_TRUE(deal);
  ASSERT_EQ(deal->shape(), row.shape);
  ASSERT_TRUE(deal->option(play::kOptReserve) && deal->option(play::kOptCompaction) &&
              deal->option(play::kOptScore) && deal->option(play::kOptClock));

  // Before the save: beads enough for a compaction, the compaction, a placement, a few swaps.
  Player player(*deal, *entry.board);
  while (player.state().score_hundreds() == 0) {
    ASSERT_TRUE(player.swap(false)) << "no more clearing swaps before a hundreds bead";
    ASSERT_LT(player.actions().size(), 120u);
  }
  ASSERT_TRUE(play::compaction_acts(player.state(), *entry.board));
  player.compact();
  while (player.state().score_tens() == 0 && player.state().score_hundreds() == 0) {
    ASSERT_TRUE(player.swap(false));
  }
  ASSERT_TRUE(player.place());
  for (int i = 0; i < 3; ++i) player.swap(false);
  const GameState at_save = player.state();
  const std::size_t before_save = player.actions().size();
  // After it: swaps, clearing when they can, and every fourth action an undo.
  for (int i = 0; i < kTailActions; ++i) {
    if (i % 4 == 3) {
      player.undo();
    } else {
      ASSERT_TRUE(player.swap(true));
    }
  }
  std::vector<Action> before(player.actions().begin(),
                             player.actions().begin() + static_cast<long>(before_save));
  std::vector<Action> tail(player.actions().begin() + static_cast<long>(before_save),
                           player.actions().end());

  // The run that never stops: the end button, the save, then start and "back".
  std::string uninterrupted = deal_script(row);
  for (const Action& action : before) uninterrupted += "# " + action.what + "\n" + action.clicks;
  uninterrupted += "click 280 100\nwait 20\n" + dialog_test::open_dialog(true).substr(8) +
                   dialog_test::type_name("midplay") + dialog_test::kOk +
                   "wait 2\nkey space\nwait 20\nrecord saved.rec\n"
                   "click 78 60\nwait 10\npoint 120 75\npress\nwait 1\nrelease\n" +
                   probes() + "wait 60\n";
  scenario::Run a = scenario::run_script(programs.saver, std::string("uninterrupted_") + row.name,
                                         uninterrupted + tail_script(tail), {}, folder.path());
  ASSERT_EQ(a.exit_status, 0);
  EXPECT_EQ(difference_but_the_clock(a.read("saved.rec"), at_save), "")
      << "the game played the planned moves";
  EXPECT_EQ(dialog_test::first_difference(folder.read("MIDPLAY.mem"), a.read("saved.rec")), "");
  GameState saved = *scenario::read_record(a, "saved.rec");
  EXPECT_GT(saved.undo_count(), 5);
  EXPECT_GT(saved.compaction_count(), 0);
  EXPECT_GT(saved.clock().minutes_units + saved.clock().seconds_tens, 0) << "time is left";

  // The new run loads it; once to see when its game comes back, then at the time of day that
  // brings it back on the uninterrupted run's tick, its actions following on the same ticks.
  // A game of another shape than the program starts with asks for the program disk first.
  std::string loading = std::string("wait 90\n") + dialog_test::open_dialog(false).substr(8) +
                        dialog_test::press_row(1) + "point 135 155\npress\nwait 1\nrelease\n" +
                        (row.shape == play::kLargeSquares ? "" : "wait 8\nkey space\n") + probes();
  scenario::Run trial =
      scenario::run_script(programs.loader, std::string("loading_trial_") + row.name,
                           "time " + std::string(kStartTime) + "\n" + loading, {}, folder.path());
  const long resumed_a = resumed_at(a);
  const long resumed_b = resumed_at(trial);
  const std::uint64_t start_b = tick_of(kStartTime) + resumed_a - resumed_b;
  const long padding = 60 + (resumed_b - json_number(trial.read("probe0.json"), "ticks")) -
                       (resumed_a - json_number(a.read("probe0.json"), "ticks"));
  ASSERT_GE(padding, 0);
  scenario::Run b =
      scenario::run_script(programs.loader, std::string("loading_") + row.name,
                           "time " + time_of_tick(start_b) + "\n" + loading + "wait " +
                               std::to_string(padding) + "\n" + tail_script(tail),
                           {}, folder.path());
  ASSERT_EQ(b.exit_status, 0);
  EXPECT_EQ(resumed_at(b) + static_cast<long>(start_b),
            resumed_a + static_cast<long>(tick_of(kStartTime)));

  EXPECT_EQ(
      json_number(a.read("tail_start.json"), "ticks") + static_cast<long>(tick_of(kStartTime)),
      json_number(b.read("tail_start.json"), "ticks") + static_cast<long>(start_b));
  EXPECT_EQ(dialog_test::first_difference(b.read("tail_start.rec"), a.read("tail_start.rec")), "");
  for (std::size_t i = 0; i < tail.size(); ++i) {
    std::string name = "tail" + std::to_string(i) + ".rec";
    ASSERT_EQ(dialog_test::first_difference(b.read(name), a.read(name)), "")
        << "after " << tail[i].what << " " << i;
  }
  EXPECT_EQ(difference_but_the_clock(a.read("tail" + std::to_string(tail.size() - 1) + ".rec"),
                                     player.state()),
            "")
      << "the game played the planned moves after the save";
  // The same program shows the same screen at the end.
  if (programs.saver == programs.loader) {
    EXPECT_EQ(a.read("end.png"), b.read("end.png"));
  }
}

constexpr auto kEga = display::ProgramId::kEga;
constexpr auto kCga = display::ProgramId::kCga;

INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveRoundTrip,
    ::testing::Combine(::testing::Values(ShapeRow{"LargeSquares", play::kLargeSquares, 70, 39},
                                         ShapeRow{"SmallSquares", play::kSmallSquares, 111, 39},
                                         ShapeRow{"Triangles", play::kTriangles, 152, 39},
                                         ShapeRow{"Hexagons", play::kHexagons, 193, 39}),
                       ::testing::Values(Programs{kEga, kEga}, Programs{kEga, kCga},
                                         Programs{kCga, kEga}, Programs{kCga, kCga})),
    [](const auto& info) {
      const Programs& p = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) + "_" + scenario::short_name(p.saver) +
             "_to_" + scenario::short_name(p.loader);
    });

}  // namespace
