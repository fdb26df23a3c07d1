// The check of a saved game: every record the game writes is accepted, on every shape; damaged
// fields are refused, each by the rule it breaks; what the record leaves stale is not looked at;
// a refused file leaves the game as it was; and random damage never gets past the check into a
// game that then breaks.
#include "play/record_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/saved_records.h"
#include "play/history.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"

namespace {

using display::ProgramId;
using play::GameState;
using saved_records::hand_made_record;

constexpr ProgramId kEga = ProgramId::kEga;
constexpr ProgramId kCga = ProgramId::kCga;

play::RecordCheck check(const GameState& s, ProgramId program = kEga) {
  return play::check_record(s.bytes(), program);
}

const char* shape_name(int shape) {
  static constexpr const char* kNames[] = {"LargeSquares", "SmallSquares", "Triangles", "Hexagons"};
  return kNames[shape];
}

int newest_slot(const GameState& s) {
  return (play::next_slot(s) + play::kHistorySlots - 1) % play::kHistorySlots;
}

// The hand-made record's snapshot starts at slot 2, after a swap and a placement.
constexpr int kSnapshotSlot = 2;

void set_entry(GameState& s, int slot, int index, const std::function<void(play::UndoEntry&)>& f) {
  play::UndoEntry entry = s.undo_entry(slot, index);
  f(entry);
  s.set_undo_entry(slot, index, entry);
}

TEST(RecordCheck, AcceptsEveryRecordOfEveryShapeAsItWasWritten) {
  for (const saved_records::Sample& sample : saved_records::sample_records()) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(check(sample.state).problem, "");
    GameState loaded;
    ASSERT_TRUE(play::load_record(loaded, sample.state.bytes(), kEga).accepted());
    EXPECT_TRUE(std::ranges::equal(loaded.bytes(), sample.state.bytes()));
  }
}

// What the game wrote stays acceptable move after move: the rules never leave a record that the
// check would refuse.
TEST(RecordCheck, EveryPositionOfAPlayedGameIsAccepted) {
  for (saved_records::Sample& sample : saved_records::played_records()) {
    SCOPED_TRACE(sample.name);
    const play::ShapeEntry& entry = play::shape_entry(sample.state.shape());
    saved_records::Presses presses(sample.state, *entry.board, 99);
    for (int press = 0; press < 2000; ++press) {
      presses.press();
      ASSERT_EQ(check(sample.state).problem, "") << "after press " << press;
    }
  }
}

struct Damage {
  const char* name;
  std::function<void(GameState&)> damage;
  // A piece of the reason the check gives.
  const char* problem;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

std::vector<Damage> damages() {
  auto entry_of_newest = [](int index, std::function<void(play::UndoEntry&)> f) {
    return [=](GameState& s) { set_entry(s, newest_slot(s), index, f); };
  };
  auto with = [](std::uint16_t bits, std::function<void(GameState&)> f) {
    return [=](GameState& s) {
      s.set_options(s.options() | bits);
      f(s);
    };
  };
  return {
      {"ColourCountBesideTheBits", [](GameState& s) { s.set_colour_count(5); }, "colour count"},
      {"ColourBitsBesideTheCount",
       [](GameState& s) { s.set_options(s.options() & ~play::opt_colour(6)); }, "colour count"},
      {"OneColour",
       [](GameState& s) {
         s.set_options(
             static_cast<std::uint16_t>((s.options() & ~play::kOptColours) | play::opt_colour(3)));
         s.set_colour_count(1);
       },
       "colours on a board"},
      {"ColourSeven", [](GameState& s) { s.set_cell(5, 7); }, "cell 5 holds 7"},
      {"CompactionMarkLeftOnACell", [](GameState& s) { s.set_cell(9, 0x82); }, "cell 9"},
      {"LastCellOutOfRange",
       [](GameState& s) { s.set_cell(play::shape_entry(s.shape()).traits.cell_count() - 1, 0xFF); },
       "holds 255"},
      {"MoreTilesThanCells",
       [](GameState& s) {
         s.set_remaining_tiles(
             static_cast<std::uint16_t>(play::shape_entry(s.shape()).traits.cell_count() + 1));
       },
       "tiles remaining"},
      // Cell (5, 5) of every shape takes the colour of (4, 5), which is its neighbour on every
      // board; neither is touched by the history.
      {"TwoEqualNeighbours",
       [](GameState& s) {
         const int columns = play::shape_entry(s.shape()).traits.columns;
         const int cell = 5 * columns + 5;
         s.set_cell(cell, s.cell(cell - columns));
       },
       "hold colour"},
      // The newest swap puts back (3, 3) in the colour of (2, 3), a neighbour it keeps.
      {"NewestMoveUndoesIntoEqualNeighbours",
       [](GameState& s) {
         const int columns = play::shape_entry(s.shape()).traits.columns;
         const int cell = 3 * columns + 3;
         set_entry(s, newest_slot(s), 0, [&](play::UndoEntry& e) {
           e.content = static_cast<std::uint8_t>((e.content & 0x80) | s.cell(cell - columns));
         });
       },
       "undo step 1 leaves cells"},
      {"SnapshotOfEqualNeighbours",
       [](GameState& s) {
         std::size_t at = GameState::slot_offset(kSnapshotSlot);
         s.set_byte(at + 20, s.byte(at + 21));
       },
       "undo step 2 leaves cells"},
      // The oldest swap puts back (1, 2) in the colour of (0, 2), which no later step changes.
      {"OldestMoveUndoesIntoEqualNeighbours",
       [](GameState& s) {
         const int columns = play::shape_entry(s.shape()).traits.columns;
         set_entry(s, 0, 2, [&](play::UndoEntry& e) {
           e.content = static_cast<std::uint8_t>((e.content & 0x80) | s.cell(2));
         });
         ASSERT_EQ(s.undo_entry(0, 2).cell_offset, columns + 2);
       },
       "undo step 4 leaves cells"},
      {"HistoryNextOffASlot",
       [](GameState& s) { s.set_history_next(static_cast<std::uint16_t>(s.history_next() + 1)); },
       "history_next"},
      {"HistoryNextAtTheRingsEnd", [](GameState& s) { s.set_history_next(0x19C0); },
       "history_next"},
      {"HistoryNextNeverDealt", [](GameState& s) { s.set_history_next(0); }, "history_next"},
      {"UndoCountAboveTheUndoPoints", [](GameState& s) { s.set_undo_count(5); }, "undo_count"},
      {"UndoCountOfAFullerRing", [](GameState& s) { s.set_undo_count(101); }, "undo_count"},
      {"UndoPointAddedOutsideTheWalk",
       [](GameState& s) { s.set_byte(GameState::slot_offset(60), 3); }, "undo_count"},
      {"SevenExtraEntries",
       [](GameState& s) { s.set_byte(GameState::slot_offset(newest_slot(s)), 7); }, "replays 9"},
      {"EntryNamesTheOptionsWord",
       entry_of_newest(1, [](play::UndoEntry& e) { e.cell_offset = 0x0241; }), "names offset 577"},
      {"EntryNamesTheHistory",
       entry_of_newest(0, [](play::UndoEntry& e) { e.cell_offset = 0x0300; }), "names offset"},
      {"EntryNamesAReserveSlotBeyondTheShapes",
       [](GameState& s) {
         set_entry(s, 1, 1, [&](play::UndoEntry& e) {
           e.cell_offset = static_cast<std::uint16_t>(
               play::offset::kReserve + play::shape_entry(s.shape()).traits.reserve_slots);
         });
       },
       "names offset"},
      {"EntryRestoresColourSeven",
       entry_of_newest(0, [](play::UndoEntry& e) { e.content = (e.content & 0x80) | 7; }),
       "restores 7"},
      {"EntryDrawnOnTheSidePanel", entry_of_newest(1, [](play::UndoEntry& e) { e.x = 230; }),
       "drawn at 230"},
      {"EntryDrawnBelowTheScreen", entry_of_newest(0, [](play::UndoEntry& e) { e.y = 200; }),
       "drawn at"},
      {"ReserveEntryDrawnOnTheBoard",
       [](GameState& s) { set_entry(s, 1, 1, [](play::UndoEntry& e) { e.x = 100; }); },
       "drawn at 100"},
      {"EntryWithTheOrientationBitFlipped",
       entry_of_newest(0, [](play::UndoEntry& e) { e.content ^= 0x80; }), "orientation"},
      {"SnapshotWithoutItsFirstSlot",
       [](GameState& s) {
         s.set_byte(GameState::slot_offset(kSnapshotSlot), 0x80);
         s.set_undo_count(3);
       },
       "breaks the board snapshot"},
      {"SnapshotOfColourSeven",
       [](GameState& s) { s.set_byte(GameState::slot_offset(kSnapshotSlot) + 20, 7); },
       "snapshots cell 20 as 7"},
      {"SnapshotContinuationOfColourSeven",
       [](GameState& s) { s.set_byte(GameState::slot_offset(kSnapshotSlot + 1), 0x87); },
       "snapshots cell 60 as 7"},
      {"ScoreUnitsTen", [](GameState& s) { s.set_score_units(10); }, "the score"},
      {"ScoreHundredsEleven",
       [](GameState& s) {
         s.set_score_hundreds(11);
         play::sync_gauges(s);
       },
       "the score"},
      {"GaugeBesideItsDigit",
       [](GameState& s) { s.set_tens_gauge_y(static_cast<std::uint16_t>(s.tens_gauge_y() + 6)); },
       "gauges"},
      {"CarryBaseZero", [](GameState& s) { s.set_carry_base(0); }, "carry base"},
      {"CarryBaseOfOneColour", [](GameState& s) { s.set_carry_base(6); }, "carry base"},
      {"UndoPointWithAScoreOfTenUnits",
       [](GameState& s) { s.set_byte(GameState::slot_offset(newest_slot(s)) + 57, 10); },
       "holds the score"},
      {"ReserveSlotOfColourSeven", [](GameState& s) { s.set_reserve(0, 7); }, "reserve slot 0"},
      {"ClockSecondsSixty",
       [](GameState& s) {
         play::ClockDigits d = s.clock();
         d.seconds_tens = 6;
         s.set_clock(d);
       },
       "clock"},
      {"ClockHoursTens",
       [](GameState& s) {
         play::ClockDigits d = s.clock();
         d.hours_tens = 1;
         s.set_clock(d);
       },
       "clock"},
      {"Hours255BeforeZero", [](GameState& s) { s.set_clock({.hours = 255}); }, "clock"},
      {"Hours255Minutes58",
       [](GameState& s) {
         s.set_clock({.hours = 255,
                      .minutes_tens = 5,
                      .minutes_units = 8,
                      .seconds_tens = 5,
                      .seconds_units = 9});
       },
       "clock"},
      {"CompetitionOffTheLadder",
       with(play::kOptCompetition, [](GameState& s) { s.set_level_pointer(7092 + 2 * 304); }),
       "level pointer 7700"},
      {"CompetitionAtZero",
       with(play::kOptCompetition, [](GameState& s) { s.set_level_pointer(0); }),
       "level pointer 0"},
      {"CompetitionBelowBothBases",
       with(play::kOptCompetition, [](GameState& s) { s.set_level_pointer(6905); }),
       "level pointer"},
  };
}

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, IsRefusedOnEveryShapeAndLeavesTheGameAsItWas) {
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape_name(shape));
    GameState record = hand_made_record(shape);
    ASSERT_TRUE(check(record).accepted()) << check(record).problem;
    GetParam().damage(record);
    play::RecordCheck result = check(record);
    EXPECT_NE(result.problem.find(GetParam().problem), std::string::npos)
        << "refused for \"" << result.problem << "\"";
    GameState game = hand_made_record(play::kSmallSquares);
    const GameState before = game;
    EXPECT_FALSE(play::load_record(game, record.bytes(), kEga).accepted());
    EXPECT_TRUE(std::ranges::equal(game.bytes(), before.bytes()));
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, DamagedRecord, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordCheck, RefusesEveryLengthButTheRecordsOwn) {
  GameState record = hand_made_record(play::kLargeSquares);
  std::vector<std::uint8_t> file(record.bytes().begin(), record.bytes().end());
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, play::kRecordSize - 1,
                           play::kRecordSize + 1, std::size_t{40000}}) {
    std::vector<std::uint8_t> sized = file;
    sized.resize(size);
    EXPECT_NE(play::check_record(sized, kEga).problem.find("bytes, not 6654"), std::string::npos)
        << size;
  }
}

// A hexagon board is never dealt with fewer than three colours: a record of one with two would
// deal the next game with a colour too few.
TEST(RecordCheck, RefusesAHexagonGameOfTwoColoursAndAcceptsTheSameOnSquares) {
  for (int shape : {play::kHexagons, play::kLargeSquares}) {
    GameState record = hand_made_record(shape);
    record.set_options(static_cast<std::uint16_t>((record.options() & ~play::kOptColours) |
                                                  play::opt_colour(1) | play::opt_colour(2)));
    record.set_colour_count(2);
    record.set_carry_base(5);
    EXPECT_EQ(check(record).accepted(), shape != play::kHexagons) << check(record).problem;
  }
}

struct StaleField {
  const char* name;
  std::function<void(GameState&)> change;
};

void PrintTo(const StaleField& f, std::ostream* os) {
  *os << f.name;
}

std::vector<StaleField> stale_fields() {
  auto without = [](std::uint16_t bits, std::function<void(GameState&)> f) {
    return [=](GameState& s) {
      s.set_options(static_cast<std::uint16_t>(s.options() & ~bits));
      f(s);
    };
  };
  return {
      {"CellsBeyondTheShape",
       [](GameState& s) {
         for (int cell = play::shape_entry(s.shape()).traits.cell_count(); cell < 576; ++cell) {
           s.set_cell(cell, 0xFF);
         }
       }},
      {"ScoreOffWithItsFieldsOutOfRange", without(play::kOptScore,
                                                  [](GameState& s) {
                                                    s.set_score_units(200);
                                                    s.set_score_hundreds(99);
                                                    s.set_units_gauge_y(7);
                                                    s.set_carry_base(0xFFFF);
                                                    s.set_byte(GameState::slot_offset(0) + 57, 77);
                                                  })},
      {"ScoreOffWithItsFieldsZero", without(play::kOptScore,
                                            [](GameState& s) {
                                              s.set_score_units(0);
                                              s.set_score_tens(0);
                                              s.set_score_hundreds(0);
                                              s.set_units_gauge_y(0);
                                              s.set_tens_gauge_y(0);
                                              s.set_hundreds_gauge_y(0);
                                              s.set_carry_base(0);
                                            })},
      {"ReserveOffWithItsSlotsOutOfRange", without(play::kOptReserve,
                                                   [](GameState& s) {
                                                     for (int slot = 0; slot < 48; ++slot)
                                                       s.set_reserve(slot, 0xEE);
                                                   })},
      {"ClockOffWithItsDigitsOutOfRange",
       without(
           play::kOptClock,
           [](GameState& s) { s.set_clock({.hours = 99, .hours_tens = 9, .minutes_tens = 77}); })},
      {"ReserveSlotsBeyondTheShape",
       [](GameState& s) {
         for (int slot = play::shape_entry(s.shape()).traits.reserve_slots; slot < 48; ++slot) {
           s.set_reserve(slot, 0xEE);
         }
       }},
      {"EntriesBeyondTheCount",
       [](GameState& s) {
         // The newest swap replays two entries; the third onwards is stale.
         for (std::size_t at = 1 + 2 * play::kEntrySize; at < 57; ++at) {
           s.set_byte(GameState::slot_offset(newest_slot(s)) + at, 0xEE);
         }
       }},
      {"SlotsUndoCannotReach",
       [](GameState& s) {
         for (int slot = 20; slot < 100; ++slot) {
           for (std::size_t at = 1; at < play::kSlotSize; ++at) {
             s.set_byte(GameState::slot_offset(slot) + at, 0xEE);
           }
           s.set_byte(GameState::slot_offset(slot), 0xFF);
         }
       }},
      {"TrainingWithAStalePointer", [](GameState& s) { s.set_level_pointer(12345); }},
      {"ClockStoodPastZero",
       [](GameState& s) {
         s.set_clock({.hours = 255,
                      .minutes_tens = 5,
                      .minutes_units = 9,
                      .seconds_tens = 5,
                      .seconds_units = 9});
         s.set_options(s.options() & ~play::kOptInProgress);
       }},
      {"TimeUpStillRaised", [](GameState& s) { s.set_options(s.options() | play::kOptTimeUp); }},
      {"FieldsNothingReads",
       [](GameState& s) {
         s.set_clock_last_second(0xEE);
         s.set_compaction_count(255);
         s.set_byte(play::offset::kReserved, 0xEE);
       }},
  };
}

class StaleRecord : public ::testing::TestWithParam<StaleField> {};

TEST_P(StaleRecord, LoadsUnchangedOnEveryShape) {
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape_name(shape));
    GameState record = hand_made_record(shape);
    GetParam().change(record);
    GameState game;
    EXPECT_EQ(play::load_record(game, record.bytes(), kEga).problem, "");
    EXPECT_TRUE(std::ranges::equal(game.bytes(), record.bytes()));
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, StaleRecord, ::testing::ValuesIn(stale_fields()),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes 48 to 56 of the hexagon snapshot's second slot are never written.
TEST(RecordCheck, LeavesTheUnwrittenTailOfTheHexagonSnapshotAlone) {
  GameState record = hand_made_record(play::kHexagons);
  for (std::size_t at = 48; at < 57; ++at) {
    record.set_byte(GameState::slot_offset(kSnapshotSlot + 1) + at, 0xEE);
  }
  EXPECT_EQ(check(record).problem, "");
}

// The large board played after a small one keeps the small game's cells beyond its own 144.
TEST(RecordCheck, LoadsALargeSquaresGameThatStillCarriesASmallSquaresGamesCells) {
  std::vector<saved_records::Sample> played = saved_records::played_records();
  auto small = std::ranges::find_if(played, [](const saved_records::Sample& s) {
    return s.state.shape() == play::kSmallSquares && s.state.option(play::kOptScore);
  });
  ASSERT_NE(small, played.end());
  GameState s = small->state;
  s.set_options(static_cast<std::uint16_t>((s.options() & ~play::kOptShape) | play::kLargeSquares));
  play::Random dealer;
  dealer.set_seed(4242);
  play::deal_new_game(s, *play::shape_entry(play::kLargeSquares).board, dealer);
  saved_records::Presses presses(s, *play::shape_entry(play::kLargeSquares).board, 5);
  for (int press = 0; press < 300; ++press) presses.press();
  int carried = 0;
  for (int cell = 144; cell < 576; ++cell) carried += s.cell(cell) != 0 ? 1 : 0;
  ASSERT_GT(carried, 100) << "the small game's cells are still there";
  GameState game;
  EXPECT_EQ(play::load_record(game, s.bytes(), kEga).problem, "");
  EXPECT_TRUE(std::ranges::equal(game.bytes(), s.bytes()));
}

struct PointerCase {
  const char* name;
  std::uint16_t stored;
  ProgramId program;
  std::optional<std::uint16_t> loaded;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(LevelPointer, OfACompetitionLoadsAtTheSameEntryInThisProgramsEncodingOrNotAtAll) {
  const PointerCase& c = GetParam();
  GameState record = hand_made_record(play::kLargeSquares);
  record.set_options(record.options() | play::kOptCompetition);
  record.set_level_pointer(c.stored);
  GameState game;
  EXPECT_EQ(play::load_record(game, record.bytes(), c.program).accepted(), c.loaded.has_value());
  if (c.loaded) {
    EXPECT_EQ(game.level_pointer(), *c.loaded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, LevelPointer,
    ::testing::Values(PointerCase{"EgaFirstEntryInEga", 7092, kEga, 7092},
                      PointerCase{"EgaEntry8InEga", 7108, kEga, 7108},
                      PointerCase{"EgaLastEntryInEga", 7092 + 606, kEga, 7698},
                      PointerCase{"EgaPastTheLastEntry", 7092 + 608, kEga, std::nullopt},
                      PointerCase{"CgaEntry8InEga", 6907 + 16, kEga, 7108},
                      PointerCase{"CgaLastEntryInEga", 6907 + 606, kEga, 7698},
                      PointerCase{"EgaEntry8InCga", 7108, kCga, 6923},
                      PointerCase{"CgaFirstEntryInCga", 6907, kCga, 6907},
                      PointerCase{"BelowBothBases", 6906, kEga, std::nullopt},
                      PointerCase{"CgaPastTheLastEntry", 6907 + 608, kCga, std::nullopt},
                      PointerCase{"Zero", 0, kCga, std::nullopt},
                      PointerCase{"Top", 0xFFFF, kEga, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed formulas the hand-made records are drawn up with are those of every board the
// program plays.
TEST(RecordCheck, TheFormatsRulesAgreeWithEveryBoard) {
  for (int shape = 0; shape < 4; ++shape) {
    const play::ShapeEntry& entry = play::shape_entry(shape);
    SCOPED_TRACE(shape_name(shape));
    for (int cell = 0; cell < entry.traits.cell_count(); ++cell) {
      play::Point at = entry.board->cell_position(cell);
      play::Point expected = saved_records::cell_point(shape, cell);
      ASSERT_EQ(at.x, expected.x) << cell;
      ASSERT_EQ(at.y, expected.y) << cell;
    }
    for (int slot = 0; slot < entry.traits.reserve_slots; ++slot) {
      play::Point at = entry.board->reserve_position(slot);
      play::Point expected = saved_records::reserve_point(shape, slot);
      ASSERT_EQ(at.x, expected.x) << slot;
      ASSERT_EQ(at.y, expected.y) << slot;
    }
  }
}

TEST(RecordCheck, TrianglesPointRightWhereRowAndColumnAddUpOdd) {
  // Cell (0, 0) points left, (0, 1) and (1, 0) right, (15, 7) left and (15, 8) right; reserve
  // slots 1, 2, 5, 6 and 9 right.
  const play::Shape& triangles = *play::shape_entry(play::kTriangles).board;
  EXPECT_EQ(triangles.entry_tag(0), 0);
  EXPECT_EQ(triangles.entry_tag(1), 0x80);
  EXPECT_EQ(triangles.entry_tag(9), 0x80);
  EXPECT_EQ(triangles.entry_tag(142), 0);
  EXPECT_EQ(triangles.entry_tag(143), 0x80);
  for (int slot = 0; slot < 10; ++slot) {
    bool right = slot == 1 || slot == 2 || slot == 5 || slot == 6 || slot == 9;
    EXPECT_EQ(triangles.entry_tag(play::offset::kReserve + slot), right ? 0x80 : 0) << slot;
  }
  EXPECT_EQ(play::shape_entry(play::kHexagons).board->entry_tag(1), 0);
}

// 100,000 damaged copies in four shards that run side by side; the sanitizer build catches any
// read outside a table. bench/record_fuzz_bench runs the long fuzz, every accepted record
// soaked.
class RecordFuzz : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RecordFuzz, DamagedCopiesOfRealSavesNeverGetPastTheCheckIntoABrokenGame) {
  constexpr long kMutants = 25000;
  saved_records::FuzzResult result = saved_records::fuzz(kMutants, 1000, 1000, GetParam());
  RecordProperty("accepted", static_cast<int>(result.accepted));
  RecordProperty("soaked", static_cast<int>(result.soaked));
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.mutants, kMutants);
  EXPECT_GT(result.accepted, kMutants / 10);
  EXPECT_LT(result.accepted, kMutants * 9 / 10);
  EXPECT_GT(result.soaked, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordFuzz, ::testing::Values(20240611u, 7u, 1990u, 65535u));

}  // namespace
