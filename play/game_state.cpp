#include "play/game_state.h"

namespace play {

GameState::GameState() {
  set_colour_count(6);
  set_options(kOptionsAtStart);
}

std::uint16_t GameState::word(std::size_t at) const {
  return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

void GameState::set_word(std::size_t at, std::uint16_t value) {
  bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

UndoEntry GameState::undo_entry(int slot, int entry) const {
  std::size_t at = slot_offset(slot) + 1 + kEntrySize * entry;
  return UndoEntry{word(at), word(at + 2), word(at + 4), bytes_[at + 6]};
}

void GameState::set_undo_entry(int slot, int entry, const UndoEntry& value) {
  std::size_t at = slot_offset(slot) + 1 + kEntrySize * entry;
  set_word(at, value.x);
  set_word(at + 2, value.y);
  set_word(at + 4, value.cell_offset);
  bytes_[at + 6] = value.content;
}

ClockDigits GameState::clock() const {
  return ClockDigits{bytes_[offset::kClockHours],       bytes_[offset::kClockHoursTens],
                     bytes_[offset::kClockMinutesTens], bytes_[offset::kClockMinutesUnits],
                     bytes_[offset::kClockSecondsTens], bytes_[offset::kClockSecondsUnits]};
}

void GameState::set_clock(const ClockDigits& d) {
  bytes_[offset::kClockHours] = d.hours;
  bytes_[offset::kClockHoursTens] = d.hours_tens;
  bytes_[offset::kClockMinutesTens] = d.minutes_tens;
  bytes_[offset::kClockMinutesUnits] = d.minutes_units;
  bytes_[offset::kClockSecondsTens] = d.seconds_tens;
  bytes_[offset::kClockSecondsUnits] = d.seconds_units;
}

}  // namespace play
