#include "hosts/script/script_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

namespace hosts::script {
namespace {

// Set-1 make codes of the US layout: each row lists the character typed without and with shift.
struct KeyCap {
  char plain;
  char shifted;
  std::uint8_t scan;
};
constexpr std::array<KeyCap, 47> kKeyCaps{{
    {'`', '~', 0x29},  {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06},  {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A},
    {'0', ')', 0x0B},  {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11},
    {'e', 'E', 0x12},  {'r', 'R', 0x13},  {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},
    {'i', 'I', 0x17},  {'o', 'O', 0x18},  {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'\\', '|', 0x2B}, {'a', 'A', 0x1E},  {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21},
    {'g', 'G', 0x22},  {'h', 'H', 0x23},  {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {';', ':', 0x27},  {'\'', '"', 0x28}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},
}};

struct NamedKey {
  std::string_view name;
  Key key;
};
constexpr std::array<NamedKey, 4> kNamedKeys{{
    {"enter", {0x1C, 0x1C0D}},
    {"backspace", {0x0E, 0x0E08}},
    {"escape", {0x01, 0x011B}},
    {"space", {0x39, 0x3920}},
}};

Key keystroke(std::uint8_t scan, char character) {
  return {scan, static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(character))};
}

std::optional<Key> key_for_character(char c) {
  if (c == ' ') return kNamedKeys[3].key;
  for (const KeyCap& cap : kKeyCaps) {
    if (c == cap.plain || c == cap.shifted) return keystroke(cap.scan, c);
  }
  return std::nullopt;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && is_blank(s[at])) ++at;
    std::size_t start = at;
    while (at < s.size() && !is_blank(s[at])) ++at;
    if (at > start) words.push_back(s.substr(start, at - start));
  }
  return words;
}

template <typename T>
std::optional<T> whole_number(std::string_view text, T low, T high) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> two_digits(std::string_view text, int high) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  int value = (text[0] - '0') * 10 + (text[1] - '0');
  if (value > high) return std::nullopt;
  return value;
}

std::optional<machine::TimeOfDay> time_of_day(std::string_view text) {
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  std::optional<int> h = two_digits(text.substr(0, 2), 23);
  std::optional<int> m = two_digits(text.substr(3, 2), 59);
  std::optional<int> s = two_digits(text.substr(6, 2), 59);
  std::optional<int> c = two_digits(text.substr(9, 2), 99);
  if (!h || !m || !s || !c) return std::nullopt;
  return machine::TimeOfDay{static_cast<std::uint8_t>(*h), static_cast<std::uint8_t>(*m),
                            static_cast<std::uint8_t>(*s), static_cast<std::uint8_t>(*c)};
}

// Exactly `digits` hex digits.
template <typename T>
std::optional<T> hex_number(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  T value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + digits, value, 16);
  if (error != std::errc() || end != text.data() + digits) return std::nullopt;
  return value;
}

constexpr std::string_view kRecordedWord = "recorded";

std::string hex_byte(char c, const char* format) {
  char hex[8];
  std::snprintf(hex, sizeof hex, format, static_cast<unsigned>(static_cast<unsigned char>(c)));
  return hex;
}

std::string describe_character(char c) {
  if (c >= 0x21 && c <= 0x7E) return quoted(std::string_view(&c, 1));
  return "the character " + hex_byte(c, "0x%02X");
}

// The commands that take no arguments; none for any other name.
std::optional<Action> action_without_arguments(std::string_view name) {
  if (name == "press") return Press{};
  if (name == "release") return Release{};
  if (name == "pass") return Pass{};
  if (name == "quit") return Quit{};
  return std::nullopt;
}

// Parses one line at a time into the script; the first problem ends the parse.
class ScriptParser {
 public:
  explicit ScriptParser(Script& script) : script_(script) {}

  // An empty string, or the reason the line is refused.
  std::string parse_line(int line, std::string_view text) {
    line_ = line;
    // A comment is skipped whole, however long its words.
    std::string_view content = trim(text);
    if (content.empty() || content.front() == '#') return {};
    std::vector<std::string_view> words = split_words(content);
    std::string_view name = words[0];
    std::vector<std::string_view> args(words.begin() + 1, words.end());

    if (name == kRecordedWord) return parse_recorded(args);
    if (name == "time") return parse_time(args);
    if (name == "nomouse") return parse_nomouse(args);
    commands_seen_ = true;
    if (!script_.mouse && (name == "move" || name == "point" || name == "click" ||
                           name == "press" || name == "release" || name == "buttons")) {
      return std::string(name) + " needs the mouse, but the script says nomouse";
    }
    if (name == "wait") return parse_wait(args);
    if (name == "move") return parse_move(args);
    if (name == "point" || name == "click") return parse_point(name, args);
    if (std::optional<Action> action = action_without_arguments(name)) {
      if (!args.empty()) return std::string(name) + " takes no arguments";
      add(std::move(*action));
      return {};
    }
    if (name == "buttons") return parse_buttons(args);
    if (name == "scan") return parse_scan(args);
    if (name == "key") return parse_key(args);
    if (name == "keystroke") return parse_keystroke(args);
    if (name == "type") return parse_type(text, name);
    if (name == "screenshot" || name == "state" || name == "record") {
      return parse_output(name, args);
    }
    return "unknown command " + quoted(name);
  }

 private:
  void add(Action action) { script_.commands.push_back({line_, std::move(action)}); }

  // recorded PROGRAM VERSION HH:MM:SS.CC mouse|nomouse: the first line of a recording, which
  // stands for its time and nomouse lines.
  std::string parse_recorded(const std::vector<std::string_view>& args) {
    if (line_ != 1) return "recorded may only be the first line";
    if (args.size() != 4 || (args[3] != "mouse" && args[3] != "nomouse")) {
      return "recorded takes four arguments: PROGRAM VERSION HH:MM:SS.CC mouse|nomouse";
    }
    std::optional<machine::TimeOfDay> time = time_of_day(args[2]);
    if (!time) return quoted(args[2]) + " is not a time of day HH:MM:SS.CC";
    script_.recorded_by = RecordedBy{std::string(args[0]), std::string(args[1])};
    script_.start_time = *time;
    script_.mouse = args[3] == "mouse";
    time_seen_ = true;
    mouse_seen_ = true;
    return {};
  }

  std::string parse_time(const std::vector<std::string_view>& args) {
    if (commands_seen_) return "time must come before every other command";
    if (time_seen_) return "time is given twice";
    if (args.size() != 1) return "time takes one argument: HH:MM:SS.CC";
    std::optional<machine::TimeOfDay> time = time_of_day(args[0]);
    if (!time) return quoted(args[0]) + " is not a time of day HH:MM:SS.CC";
    time_seen_ = true;
    script_.start_time = *time;
    return {};
  }

  std::string parse_nomouse(const std::vector<std::string_view>& args) {
    if (commands_seen_) return "nomouse must come before every other command";
    if (mouse_seen_) return "nomouse is given twice";
    if (!args.empty()) return "nomouse takes no arguments";
    mouse_seen_ = true;
    script_.mouse = false;
    return {};
  }

  std::string parse_wait(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "wait takes one argument: a number of ticks";
    std::optional<std::uint32_t> ticks =
        whole_number<std::uint32_t>(args[0], 0, std::numeric_limits<std::uint32_t>::max());
    if (!ticks) return quoted(args[0]) + " is not a number of ticks from 0 to 4294967295";
    add(Wait{*ticks});
    return {};
  }

  std::string parse_move(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return "move takes two arguments: DX DY";
    std::optional<std::int16_t> d[2];
    for (int i = 0; i < 2; ++i) {
      d[i] = whole_number<std::int16_t>(args[i], -32768, 32767);
      if (!d[i]) {
        return std::string(i == 0 ? "DX" : "DY") +
               " must be a whole number from -32768 to 32767, not " + quoted(args[i]);
      }
    }
    add(Move{*d[0], *d[1]});
    return {};
  }

  std::string parse_point(std::string_view name, const std::vector<std::string_view>& args) {
    if (args.size() != 2) return std::string(name) + " takes two arguments: X Y";
    std::optional<std::int16_t> x =
        whole_number<std::int16_t>(args[0], 0, machine::kScreenWidth - 1);
    if (!x) return "X must be a whole number from 0 to 319, not " + quoted(args[0]);
    std::optional<std::int16_t> y =
        whole_number<std::int16_t>(args[1], 0, machine::kScreenHeight - 1);
    if (!y) return "Y must be a whole number from 0 to 199, not " + quoted(args[1]);
    add(Point{*x, *y});
    if (name == "click") {
      add(Press{});
      add(Wait{1});
      add(Release{});
      add(Wait{1});
    }
    return {};
  }

  std::string parse_scan(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "scan takes one argument: a scan code of two hex digits";
    std::optional<std::uint8_t> code = hex_number<std::uint8_t>(args[0], 2);
    if (!code) return quoted(args[0]) + " is not a scan code of two hex digits";
    add(Scan{*code});
    return {};
  }

  std::string parse_buttons(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "buttons takes one argument: the buttons held, 0 to 7";
    std::optional<std::uint16_t> state = whole_number<std::uint16_t>(args[0], 0, 7);
    if (!state) return quoted(args[0]) + " is not a button state from 0 to 7";
    add(Buttons{*state});
    return {};
  }

  std::string parse_keystroke(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "keystroke takes one argument: four hex digits";
    std::optional<std::uint16_t> word = hex_number<std::uint16_t>(args[0], 4);
    if (!word) return quoted(args[0]) + " is not a keystroke of four hex digits";
    add(Keystroke{*word});
    return {};
  }

  std::string parse_key(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return "key takes one argument: a key";
    std::optional<Key> key = key_for(args[0]);
    if (!key) {
      return "unknown key " + quoted(args[0]) +
             " (a printable character, enter, backspace, escape or space)";
    }
    add(*key);
    return {};
  }

  // The text is the rest of the line after the command word, spaces inside included.
  std::string parse_type(std::string_view line, std::string_view name) {
    std::string_view rest = trim(line);
    rest.remove_prefix(name.size());
    std::string_view text = trim(rest);
    if (text.empty()) return "type needs the text to type";
    for (char c : text) {
      if (!key_for_character(c)) return "type cannot type " + describe_character(c);
    }
    for (char c : text) add(*key_for_character(c));
    return {};
  }

  std::string parse_output(std::string_view name, const std::vector<std::string_view>& args) {
    if (args.size() != 1) return std::string(name) + " takes one argument: a file name";
    // The system would take the name as ending there.
    if (args[0].find('\0') != std::string_view::npos) {
      return quoted(args[0]) + " is not a file name: it holds the character 0x00";
    }
    auto path = static_cast<std::uint32_t>(script_.output_paths.size());
    script_.output_paths.emplace_back(args[0]);
    if (name == "screenshot") {
      add(Screenshot{path});
    } else if (name == "state") {
      add(State{path});
    } else {
      add(Record{path});
    }
    return {};
  }

  Script& script_;
  int line_ = 0;
  bool commands_seen_ = false;
  bool time_seen_ = false;
  bool mouse_seen_ = false;
};

}  // namespace

std::string quoted(std::string_view word) {
  std::string text = "'";
  for (char c : word.substr(0, kMaxQuotedCharacters)) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    text += control ? hex_byte(c, "\\x%02X") : std::string(1, c);
  }
  if (word.size() > kMaxQuotedCharacters) text += "...";
  return text + "'";
}

std::optional<Key> key_for(std::string_view key) {
  for (const NamedKey& named : kNamedKeys) {
    if (key == named.name) return named.key;
  }
  if (key.size() == 1 && key[0] != ' ') return key_for_character(key[0]);
  return std::nullopt;
}

namespace {

// Whether the first word of the first line is `recorded`; the line is not split, however long.
bool is_recording(std::string_view text) {
  std::string_view first = trim(text.substr(0, text.find('\n')));
  return first.starts_with(kRecordedWord) &&
         (first.size() == kRecordedWord.size() || is_blank(first[kRecordedWord.size()]));
}

}  // namespace

ParseResult parse_script(std::string_view text, std::string_view file_label) {
  ParseResult result;
  int cut_off_line = 0;
  if (is_recording(text) && text.back() != '\n') {
    // Every line of a recording ends with a newline: a last one without it was cut off while
    // it was written, by a crash or a full disk, and is left out.
    std::size_t last_newline = text.rfind('\n');
    std::string_view whole = last_newline == std::string_view::npos
                                 ? std::string_view()
                                 : text.substr(0, last_newline + 1);
    cut_off_line = static_cast<int>(std::count(whole.begin(), whole.end(), '\n')) + 1;
    text = whole;
  }
  auto refuse = [&](long line, const std::string& reason) {
    result.error = std::string(file_label) + ":" + std::to_string(line) + ": " + reason;
    result.script = Script{};
    return result;
  };
  if (text.size() > kMaxScriptBytes) {
    // Refused before any line is parsed, so that it costs no more room than its text.
    std::string_view allowed = text.substr(0, kMaxScriptBytes);
    return refuse(std::count(allowed.begin(), allowed.end(), '\n') + 1,
                  "the script goes on past " + std::to_string(kMaxScriptBytes) +
                      " bytes, the most a script may have");
  }
  ScriptParser parser(result.script);
  int line = 0;
  while (!text.empty()) {
    ++line;
    std::size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (current.size() > kMaxLineBytes) {
      return refuse(line, "the line is " + std::to_string(current.size()) +
                              " bytes long; a line may have at most " +
                              std::to_string(kMaxLineBytes));
    }
    std::string reason = parser.parse_line(line, current);
    if (!reason.empty()) return refuse(line, reason);
  }
  result.script.cut_off_line = cut_off_line;
  return result;
}

}  // namespace hosts::script
