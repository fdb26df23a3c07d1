// The script language of the headless host: one command a line, checked as a whole before the
// program starts. docs/scripts.md is the reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/machine.h"

namespace hosts::script {

// A script longer than this, or a line longer than this (its newline not counted), is refused
// at the line where it passes the limit: the million clicks of a long demo take 13 MB.
inline constexpr std::size_t kMaxScriptBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 4096;
// Messages quote at most this much of an offending word.
inline constexpr std::size_t kMaxQuotedCharacters = 40;

struct Wait {
  std::uint32_t ticks = 0;
  bool operator==(const Wait&) const = default;
};
// Mickeys added to the driver's motion counters.
struct Move {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
  bool operator==(const Move&) const = default;
};
// The pointer to a pixel, through two motion reads: far to the top-left, then 2X and 2Y.
struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Point&) const = default;
};
struct Press {
  bool operator==(const Press&) const = default;
};
struct Release {
  bool operator==(const Release&) const = default;
};
// The state of all three buttons at once: bit 0 left, bit 1 right, bit 2 middle.
struct Buttons {
  std::uint16_t state = 0;
  bool operator==(const Buttons&) const = default;
};
// A raw scan code for the game's keyboard handler.
struct Scan {
  std::uint8_t code = 0;
  bool operator==(const Scan&) const = default;
};
// One keystroke: the make code (the break code is make | 80h) and the BIOS keystroke word.
struct Key {
  std::uint8_t make = 0;
  std::uint16_t bios = 0;
  bool operator==(const Key&) const = default;
};
// A raw BIOS keystroke: scan code in the high byte, character in the low byte.
struct Keystroke {
  std::uint16_t word = 0;
  bool operator==(const Keystroke&) const = default;
};
// The program's current idle ends here without time passing; what follows runs at its next idle.
struct Pass {
  bool operator==(const Pass&) const = default;
};
// The program is ended at the idle that reaches this line, as closing its window ends it.
struct Quit {
  bool operator==(const Quit&) const = default;
};
// The outputs name their file by its place in Script::output_paths, so that every command stays
// a few bytes long.
struct Screenshot {
  std::uint32_t path = 0;
  bool operator==(const Screenshot&) const = default;
};
struct State {
  std::uint32_t path = 0;
  bool operator==(const State&) const = default;
};
struct Record {
  std::uint32_t path = 0;
  bool operator==(const Record&) const = default;
};

using Action = std::variant<Wait, Move, Point, Press, Release, Buttons, Scan, Key, Keystroke, Pass,
                            Quit, Screenshot, State, Record>;

struct Command {
  int line = 0;  // 1-based, for messages
  Action action;
  bool operator==(const Command&) const = default;
};

// A recording names the program and version that made it in its first line.
struct RecordedBy {
  std::string program;
  std::string version;
  bool operator==(const RecordedBy&) const = default;
};

struct Script {
  machine::TimeOfDay start_time{12, 0, 0, 0};
  bool mouse = true;
  std::optional<RecordedBy> recorded_by;
  // A recording whose last line has no newline was cut off while it was written: that line is
  // left out, and this is its number.
  int cut_off_line = 0;
  // `click` and `type` are already expanded into the commands they stand for. A deque grows
  // without copying what it holds, so a long script never needs twice its room.
  std::deque<Command> commands;
  // The file names of the output commands.
  std::vector<std::string> output_paths;
};

struct ParseResult {
  Script script;
  std::string error;  // "FILE:LINE: reason"; empty when the whole script is good
  bool ok() const { return error.empty(); }
};

ParseResult parse_script(std::string_view text, std::string_view file_label);

// 'word' for a message, with at most its first kMaxQuotedCharacters characters (and "..." after
// them) and each control character as \xNN.
std::string quoted(std::string_view word);

// The keystroke that types `key`: one printable character (US layout) or a key name ("enter",
// "backspace", "escape", "space"); nothing for anything else.
std::optional<Key> key_for(std::string_view key);

}  // namespace hosts::script
