// The game state record: 6654 bytes that are also the saved-game file, byte for byte. Fields are
// read and written through named accessors as little-endian values at fixed offsets, so the
// record is the same on any host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "play/options.h"

namespace play {

inline constexpr std::size_t kRecordSize = 6654;

namespace offset {
inline constexpr std::size_t kBoard = 0x0000;
inline constexpr std::size_t kBoardSize = 576;
inline constexpr std::size_t kColourCount = 0x0240;
inline constexpr std::size_t kOptions = 0x0241;
inline constexpr std::size_t kRemainingTiles = 0x0243;
inline constexpr std::size_t kScoreUnits = 0x0245;
inline constexpr std::size_t kScoreTens = 0x0246;
inline constexpr std::size_t kScoreHundreds = 0x0247;
inline constexpr std::size_t kUnitsGaugeY = 0x0248;
inline constexpr std::size_t kTensGaugeY = 0x024A;
inline constexpr std::size_t kHundredsGaugeY = 0x024C;
inline constexpr std::size_t kCarryBase = 0x024E;
inline constexpr std::size_t kHistoryRing = 0x0250;
inline constexpr std::size_t kHistoryNext = 0x19C0;
inline constexpr std::size_t kUndoCount = 0x19C2;
inline constexpr std::size_t kReserve = 0x19C3;
inline constexpr std::size_t kReserveSize = 48;
inline constexpr std::size_t kClockHours = 0x19F3;
inline constexpr std::size_t kClockHoursTens = 0x19F4;
inline constexpr std::size_t kClockMinutesUnits = 0x19F5;
inline constexpr std::size_t kClockMinutesTens = 0x19F6;
inline constexpr std::size_t kClockSecondsUnits = 0x19F7;
inline constexpr std::size_t kClockSecondsTens = 0x19F8;
inline constexpr std::size_t kClockLastSecond = 0x19F9;
inline constexpr std::size_t kCompactionCount = 0x19FA;
inline constexpr std::size_t kLevelPointer = 0x19FB;
inline constexpr std::size_t kReserved = 0x19FD;
}  // namespace offset

inline constexpr int kHistorySlots = 100;
inline constexpr std::size_t kSlotSize = 60;
// Where in an undo point's slot the score before its move is kept: units, tens, hundreds.
inline constexpr std::size_t kScoreInSlot = 57;
inline constexpr std::size_t kEntrySize = 7;
inline constexpr int kEntriesPerSlot = 8;
// Byte 0 of a slot: bit 7 set means "not an undo point".
inline constexpr std::uint8_t kNotUndoPoint = 0x80;
// Bit 7 of a board cell: the transient compaction mark.
inline constexpr std::uint8_t kCellMark = 0x80;
// The colour of a cell, a reserve slot, an undo entry's content or a cleared tile, without the
// compaction mark or the board's tag.
inline constexpr std::uint8_t kColourBits = 0x07;
// A cell, a reserve slot or an undo entry's content holds 0 for empty or a colour up to this.
inline constexpr std::uint8_t kLastColour = 6;
// The content of an undo entry without the board's tag (play::Shape::entry_tag).
inline constexpr std::uint8_t kEntryContentBits = 0x7F;

// One entry of a move record: a cell (or reserve slot) and the content to restore.
struct UndoEntry {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t cell_offset = 0;  // offset within the record
  std::uint8_t content = 0;       // bits 0-6 content, bit 7 the triangle's direction
};

struct ClockDigits {
  std::uint8_t hours = 0;
  std::uint8_t hours_tens = 0;
  std::uint8_t minutes_tens = 0;
  std::uint8_t minutes_units = 0;
  std::uint8_t seconds_tens = 0;
  std::uint8_t seconds_units = 0;
};

class GameState final {
 public:
  // The values at program start: zeros, six colours, options 0xFE00.
  GameState();

  std::span<const std::uint8_t, kRecordSize> bytes() const { return bytes_; }
  std::span<std::uint8_t, kRecordSize> bytes() { return bytes_; }

  std::uint8_t byte(std::size_t at) const { return bytes_[at]; }
  void set_byte(std::size_t at, std::uint8_t value) { bytes_[at] = value; }
  std::uint16_t word(std::size_t at) const;
  void set_word(std::size_t at, std::uint16_t value);

  std::uint8_t cell(int n) const { return bytes_[offset::kBoard + n]; }
  void set_cell(int n, std::uint8_t value) { bytes_[offset::kBoard + n] = value; }

  std::uint8_t colour_count() const { return bytes_[offset::kColourCount]; }
  void set_colour_count(std::uint8_t v) { bytes_[offset::kColourCount] = v; }
  std::uint16_t options() const { return word(offset::kOptions); }
  void set_options(std::uint16_t v) { set_word(offset::kOptions, v); }
  bool option(std::uint16_t bits) const { return (options() & bits) != 0; }
  void set_option(std::uint16_t bits, bool on) {
    set_options(static_cast<std::uint16_t>(on ? options() | bits : options() & ~bits));
  }
  int shape() const { return options() & kOptShape; }

  std::uint16_t remaining_tiles() const { return word(offset::kRemainingTiles); }
  void set_remaining_tiles(std::uint16_t v) { set_word(offset::kRemainingTiles, v); }

  std::uint8_t score_units() const { return bytes_[offset::kScoreUnits]; }
  std::uint8_t score_tens() const { return bytes_[offset::kScoreTens]; }
  std::uint8_t score_hundreds() const { return bytes_[offset::kScoreHundreds]; }
  void set_score_units(std::uint8_t v) { bytes_[offset::kScoreUnits] = v; }
  void set_score_tens(std::uint8_t v) { bytes_[offset::kScoreTens] = v; }
  void set_score_hundreds(std::uint8_t v) { bytes_[offset::kScoreHundreds] = v; }
  std::uint16_t units_gauge_y() const { return word(offset::kUnitsGaugeY); }
  std::uint16_t tens_gauge_y() const { return word(offset::kTensGaugeY); }
  std::uint16_t hundreds_gauge_y() const { return word(offset::kHundredsGaugeY); }
  void set_units_gauge_y(std::uint16_t v) { set_word(offset::kUnitsGaugeY, v); }
  void set_tens_gauge_y(std::uint16_t v) { set_word(offset::kTensGaugeY, v); }
  void set_hundreds_gauge_y(std::uint16_t v) { set_word(offset::kHundredsGaugeY, v); }
  std::uint16_t carry_base() const { return word(offset::kCarryBase); }
  void set_carry_base(std::uint16_t v) { set_word(offset::kCarryBase, v); }

  std::uint16_t history_next() const { return word(offset::kHistoryNext); }
  void set_history_next(std::uint16_t v) { set_word(offset::kHistoryNext, v); }
  std::uint8_t undo_count() const { return bytes_[offset::kUndoCount]; }
  void set_undo_count(std::uint8_t v) { bytes_[offset::kUndoCount] = v; }

  // Slot i (0..99) of the history ring starts at this offset.
  static constexpr std::size_t slot_offset(int i) { return offset::kHistoryRing + kSlotSize * i; }
  // The slot index for a history_next value (which must be on a slot boundary).
  static constexpr int slot_index(std::uint16_t record_offset) {
    return static_cast<int>((record_offset - offset::kHistoryRing) / kSlotSize);
  }
  UndoEntry undo_entry(int slot, int entry) const;
  void set_undo_entry(int slot, int entry, const UndoEntry& value);

  std::uint8_t reserve(int slot) const { return bytes_[offset::kReserve + slot]; }
  void set_reserve(int slot, std::uint8_t v) { bytes_[offset::kReserve + slot] = v; }

  ClockDigits clock() const;
  void set_clock(const ClockDigits& digits);
  std::uint8_t clock_last_second() const { return bytes_[offset::kClockLastSecond]; }
  void set_clock_last_second(std::uint8_t v) { bytes_[offset::kClockLastSecond] = v; }

  std::uint8_t compaction_count() const { return bytes_[offset::kCompactionCount]; }
  void set_compaction_count(std::uint8_t v) { bytes_[offset::kCompactionCount] = v; }
  std::uint16_t level_pointer() const { return word(offset::kLevelPointer); }
  void set_level_pointer(std::uint16_t v) { set_word(offset::kLevelPointer, v); }

 private:
  std::array<std::uint8_t, kRecordSize> bytes_{};
};

}  // namespace play
