#include "play/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace play {
namespace {

struct FieldCase {
  std::string name;
  std::size_t offset;
  int width;  // bytes
  std::function<void(GameState&, std::uint16_t)> set;
  std::function<std::uint16_t(const GameState&)> get;
};

std::vector<FieldCase> field_cases() {
  using S = GameState;
  auto b = [](auto setter, auto getter) {
    return std::pair{
        std::function<void(S&, std::uint16_t)>(
            [=](S& s, std::uint16_t v) { (s.*setter)(static_cast<std::uint8_t>(v)); }),
        std::function<std::uint16_t(const S&)>([=](const S& s) { return (s.*getter)(); })};
  };
  auto w = [](auto setter, auto getter) {
    return std::pair{
        std::function<void(S&, std::uint16_t)>([=](S& s, std::uint16_t v) { (s.*setter)(v); }),
        std::function<std::uint16_t(const S&)>([=](const S& s) { return (s.*getter)(); })};
  };
  std::vector<FieldCase> cases;
  auto add = [&](std::string name, std::size_t off, int width, auto accessors) {
    cases.push_back({name, off, width, accessors.first, accessors.second});
  };
  add("colour_count", 0x0240, 1, b(&S::set_colour_count, &S::colour_count));
  add("options", 0x0241, 2, w(&S::set_options, &S::options));
  add("remaining_tiles", 0x0243, 2, w(&S::set_remaining_tiles, &S::remaining_tiles));
  add("score_units", 0x0245, 1, b(&S::set_score_units, &S::score_units));
  add("score_tens", 0x0246, 1, b(&S::set_score_tens, &S::score_tens));
  add("score_hundreds", 0x0247, 1, b(&S::set_score_hundreds, &S::score_hundreds));
  add("units_gauge_y", 0x0248, 2, w(&S::set_units_gauge_y, &S::units_gauge_y));
  add("tens_gauge_y", 0x024A, 2, w(&S::set_tens_gauge_y, &S::tens_gauge_y));
  add("hundreds_gauge_y", 0x024C, 2, w(&S::set_hundreds_gauge_y, &S::hundreds_gauge_y));
  add("carry_base", 0x024E, 2, w(&S::set_carry_base, &S::carry_base));
  add("history_next", 0x19C0, 2, w(&S::set_history_next, &S::history_next));
  add("undo_count", 0x19C2, 1, b(&S::set_undo_count, &S::undo_count));
  add("clock_last_second", 0x19F9, 1, b(&S::set_clock_last_second, &S::clock_last_second));
  add("compaction_count", 0x19FA, 1, b(&S::set_compaction_count, &S::compaction_count));
  add("level_pointer", 0x19FB, 2, w(&S::set_level_pointer, &S::level_pointer));
  return cases;
}

TEST(GameStateRecord, EveryFieldSitsAtItsOffsetLittleEndianAndTouchesNothingElse) {
  for (const FieldCase& c : field_cases()) {
    SCOPED_TRACE(c.name);
    GameState s;
    std::array<std::uint8_t, kRecordSize> before;
    std::copy(s.bytes().begin(), s.bytes().end(), before.begin());
    std::uint16_t value = c.width == 2 ? 0xA55A : 0x5A;
    c.set(s, value);
    EXPECT_EQ(c.get(s), value);
    for (std::size_t i = 0; i < kRecordSize; ++i) {
      if (i == c.offset) {
        EXPECT_EQ(s.byte(i), 0x5A);
      } else if (c.width == 2 && i == c.offset + 1) {
        EXPECT_EQ(s.byte(i), 0xA5);
      } else {
        ASSERT_EQ(s.byte(i), before[i]) << "byte " << i;
      }
    }
  }
}

TEST(GameStateRecord, BoardReserveClockAndRingOccupyTheirRanges) {
  GameState s;
  s.set_cell(0, 1);
  s.set_cell(575, 6);
  EXPECT_EQ(s.byte(0x0000), 1);
  EXPECT_EQ(s.byte(0x023F), 6);
  s.set_reserve(0, 3);
  s.set_reserve(47, 4);
  EXPECT_EQ(s.byte(0x19C3), 3);
  EXPECT_EQ(s.byte(0x19F2), 4);

  s.set_clock({.hours = 1,
               .hours_tens = 0,
               .minutes_tens = 2,
               .minutes_units = 3,
               .seconds_tens = 4,
               .seconds_units = 5});
  EXPECT_EQ(s.byte(0x19F3), 1);
  EXPECT_EQ(s.byte(0x19F4), 0);
  EXPECT_EQ(s.byte(0x19F5), 3);
  EXPECT_EQ(s.byte(0x19F6), 2);
  EXPECT_EQ(s.byte(0x19F7), 5);
  EXPECT_EQ(s.byte(0x19F8), 4);

  EXPECT_EQ(GameState::slot_offset(0), 0x0250u);
  EXPECT_EQ(GameState::slot_offset(99), 0x19C0u - 60);
  EXPECT_EQ(GameState::slot_index(0x0250 + 60 * 37), 37);
  // The last entry of the last slot ends just before the slot's three score bytes.
  s.set_undo_entry(99, 7, {.x = 0x0102, .y = 0x0304, .cell_offset = 0x0506, .content = 0x87});
  std::size_t at = GameState::slot_offset(99) + 1 + 7 * 7;
  EXPECT_EQ(at + 7, GameState::slot_offset(99) + 57);
  EXPECT_EQ(s.byte(at), 0x02);
  EXPECT_EQ(s.byte(at + 1), 0x01);
  EXPECT_EQ(s.byte(at + 5), 0x05);
  EXPECT_EQ(s.byte(at + 6), 0x87);
  UndoEntry e = s.undo_entry(99, 7);
  EXPECT_EQ(e.x, 0x0102);
  EXPECT_EQ(e.y, 0x0304);
  EXPECT_EQ(e.cell_offset, 0x0506);
  EXPECT_EQ(e.content, 0x87);
}

TEST(GameStateRecord, StartsZeroedWithSixColoursAndDefaultOptions) {
  GameState s;
  EXPECT_EQ(s.bytes().size(), 6654u);
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    if (i == 0x0240 || i == 0x0241 || i == 0x0242) continue;
    ASSERT_EQ(s.byte(i), 0) << "byte " << i;
  }
  EXPECT_EQ(s.colour_count(), 6);
  EXPECT_EQ(s.byte(0x0241), 0x00);
  EXPECT_EQ(s.byte(0x0242), 0xFE);
}

}  // namespace
}  // namespace play
