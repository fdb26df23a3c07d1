/*
 * Turns two differing output files into a short list of readable lines. describe reads both whole,
 * returns nothing when their bytes match, and otherwise picks a comparison by the golden file's
 * extension. JSON goes through Flattener into path and value pairs, screenshots are compared by
 * pixel and leave a marked picture at the path the caller gives, records are compared by named
 * field, and logs by line. JSON that can't be parsed falls back to the line comparison, and other
 * kinds get just their sizes. The comparisons share no state, but the two picture functions need
 * pictures of equal size.
 */
#include "tests/golden/golden_difference.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "play/game_state.h"
#include "png/png_writer.h"
#include "tests/hosts/png_picture.h"

namespace golden {
namespace {

// More than this many lines of one file's difference say little more than the first ones.
constexpr std::size_t kMostLines = 30;
// How many lines of each side to show, counted from the first differing one.
constexpr int kTextContext = 4;

// Keeps the first 30 lines and adds one that counts the rest: 35 lines become 30 and "... and 5
// more", so a capped list has 31.
void cap(Lines& lines) {
  if (lines.size() <= kMostLines) return;
  const std::size_t left = lines.size() - kMostLines;
  lines.resize(kMostLines);
  lines.push_back("... and " + std::to_string(left) + " more");
}

// A JSON text as (path, value) pairs in the order of the text, values as written.
class Flattener {
 public:
  explicit Flattener(std::string_view text) : text_(text) {}

  // The text must hold one value with nothing but white space after it, or the result is nullopt.
  // It moves values_ out and leaves at_ at the end, so a Flattener serves for one call.
  std::optional<std::vector<std::pair<std::string, std::string>>> flatten() {
    if (!value("") || (skip(), at_ != text_.size())) return std::nullopt;
    return std::move(values_);
  }

 private:
  void skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // On a mismatch the white space is still skipped but the character stays, so the caller can try
  // another one.
  bool take(char c) {
    skip();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Returns the string with its quotes and escapes as written, so the text "1" and the number 1
  // compare as different values.
  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    const std::size_t start = at_ - 1;
    for (; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      // Steps over the escaped character, so that \" doesn't end the string. A backslash at the
      // very end carries at_ past the text, which the >= test below catches.
      if (text_[at_] == '\\') ++at_;
    }
    if (at_ >= text_.size()) return std::nullopt;
    ++at_;
    return std::string(text_.substr(start, at_ - start));
  }
  // Reads one value of any kind at at_ and records its leaves under path. The text
  // {"a":{"b":[5,6]}} gives a.b[0] = 5 and a.b[1] = 6.
  bool value(const std::string& path) {
    skip();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return members(path);
    if (c == '[') return elements(path);
    if (c == '"') {
      std::optional<std::string> text = string();
      if (text) values_.emplace_back(path, *text);
      return text.has_value();
    }
    // A number or word is whatever runs up to the next delimiter; its spelling isn't checked, so 1
    // and 1.0 count as different. An empty run is refused, which also rejects a trailing comma in
    // an array.
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view(",]} \n\r\t").find(text_[at_]) == std::string_view::npos) {
      ++at_;
    }
    if (at_ == start) return false;
    values_.emplace_back(path, std::string(text_.substr(start, at_ - start)));
    return true;
  }
  bool members(const std::string& path) {
    ++at_;
    if (take('}')) {
      // An empty object gets an entry of its own, since it has no leaves to show that it was
      // there; elements does the same with "[]".
      values_.emplace_back(path, "{}");
      return true;
    }
    do {
      std::optional<std::string> key = string();
      if (!key || !take(':')) return false;
      // Drops the two quotes that string() keeps, so that paths read as a.b.
      const std::string name = key->substr(1, key->size() - 2);
      if (!value(path.empty() ? name : path + "." + name)) return false;
    } while (take(','));
    return take('}');
  }
  bool elements(const std::string& path) {
    ++at_;
    if (take(']')) {
      values_.emplace_back(path, "[]");
      return true;
    }
    int index = 0;
    do {
      if (!value(path + "[" + std::to_string(index++) + "]")) return false;
    } while (take(','));
    return take(']');
  }

  // A view, so the caller's text must outlive the Flattener; the collected values are copies.
  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::pair<std::string, std::string>> values_;
};

// The lines are views into text and leave out their newlines. A final newline starts no further
// line: "a\nb\n" gives two lines, and "a\n\n" gives "a" and an empty one.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Fills in from the last digit, padding with zeros: 0x1A2 in 4 digits is "01A2". Digits beyond the
// asked number are dropped from the left.
std::string hex(std::size_t value, int digits) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  }
  return text;
}

struct NamedField {
  std::size_t offset;
  std::size_t size;
  std::string_view name;
};

// The record's single fields; the board, the history ring and the reserve are arrays.
constexpr std::array<NamedField, 22> kFields{{
    {play::offset::kColourCount, 1, "colour_count"},
    {play::offset::kOptions, 2, "options"},
    {play::offset::kRemainingTiles, 2, "remaining_tiles"},
    {play::offset::kScoreUnits, 1, "score units"},
    {play::offset::kScoreTens, 1, "score tens"},
    {play::offset::kScoreHundreds, 1, "score hundreds"},
    {play::offset::kUnitsGaugeY, 2, "units gauge y"},
    {play::offset::kTensGaugeY, 2, "tens gauge y"},
    {play::offset::kHundredsGaugeY, 2, "hundreds gauge y"},
    {play::offset::kCarryBase, 2, "carry_base"},
    {play::offset::kHistoryNext, 2, "history_next"},
    {play::offset::kUndoCount, 1, "undo_count"},
    {play::offset::kClockHours, 1, "clock hours"},
    {play::offset::kClockHoursTens, 1, "clock hours tens"},
    {play::offset::kClockMinutesUnits, 1, "clock minutes units"},
    {play::offset::kClockMinutesTens, 1, "clock minutes tens"},
    {play::offset::kClockSecondsUnits, 1, "clock seconds units"},
    {play::offset::kClockSecondsTens, 1, "clock seconds tens"},
    {play::offset::kClockLastSecond, 1, "clock last second"},
    {play::offset::kCompactionCount, 1, "compaction_count"},
    {play::offset::kLevelPointer, 2, "level_pointer"},
    {play::offset::kReserved, play::kRecordSize - play::offset::kReserved, "reserved"},
}};

// A field that runs past the end of a shorter record reads "(missing)". Larger fields show just
// their size, so their line tells where the change is but not what it is.
std::string value_of(std::span<const std::uint8_t> record, const Field& field) {
  if (field.start + field.size > record.size()) return "(missing)";
  // Two-byte fields are stored low byte first: the bytes 34 12 in hex print as 0x1234.
  if (field.size == 2) return "0x" + hex(record[field.start] | record[field.start + 1] << 8, 4);
  if (field.size == 1) return std::to_string(record[field.start]);
  return "(" + std::to_string(field.size) + " bytes)";
}

// An empty file gives an empty string; nullopt means that it couldn't be opened. Binary mode keeps
// the bytes exact for the equality test in describe.
std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Borrows the string's bytes, so text must outlive the span.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Picture read_picture(const std::filesystem::path& path) {
  hosts_test::PngPicture png = hosts_test::read_png(path);
  return {static_cast<int>(png.width), static_cast<int>(png.height), std::move(png.pixels)};
}

}  // namespace

// Gives nullopt if either text fails to parse. White space and the order of keys play no part, so
// texts with unequal bytes can give an empty list.
std::optional<Lines> json_differences(std::string_view expected, std::string_view actual) {
  auto before = Flattener(expected).flatten();
  auto after = Flattener(actual).flatten();
  if (!before || !after) return std::nullopt;
  // The maps serve for lookup; the loops walk the vectors, so that the lines follow the order of
  // the text rather than the sorted order of paths.
  const std::map<std::string, std::string> after_values(after->begin(), after->end());
  const std::map<std::string, std::string> before_values(before->begin(), before->end());
  Lines lines;
  for (const auto& [path, value] : *before) {
    auto found = after_values.find(path);
    if (found == after_values.end()) {
      lines.push_back(path + ": " + value + " -> (gone)");
    } else if (found->second != value) {
      lines.push_back(path + ": " + value + " -> " + found->second);
    }
  }
  // Changed and gone paths were listed above, so this pass adds just the new ones. They come last
  // and are the first to be cut by cap.
  for (const auto& [path, value] : *after) {
    if (!before_values.contains(path)) lines.push_back(path + ": (new) " + value);
  }
  cap(lines);
  return lines;
}

// Finds the first unequal line and shows a few lines of each side from there. It doesn't line the
// sides up again, so after one inserted line the rest appear shifted.
Lines text_differences(std::string_view expected, std::string_view actual) {
  const std::vector<std::string_view> before = split_lines(expected);
  const std::vector<std::string_view> after = split_lines(actual);
  std::size_t first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  if (first == before.size() && first == after.size()) return {};
  Lines lines{"first difference at line " + std::to_string(first + 1) + " (golden " +
              std::to_string(before.size()) + " lines, this build " + std::to_string(after.size()) +
              ")"};
  auto show = [&](const std::vector<std::string_view>& side, std::string_view label) {
    const bool shorter = side.size() < std::max(before.size(), after.size());
    for (std::size_t line = first; line < first + kTextContext; ++line) {
      if (line >= side.size()) {
        if (shorter) lines.push_back(std::string(label) + "(ends)");
        break;
      }
      lines.push_back(std::string(label) + std::string(side[line]));
    }
  };
  show(before, "  golden:     ");
  show(after, "  this build: ");
  return lines;
}

// Both pictures must have the same size, as the expected one's width and height index both. The
// box's edges are inclusive, and its pixels field counts changed pixels, not the area: changes at
// (3, 5) and (10, 2) give x 3..10, y 2..5 and 2 pixels.
std::optional<Box> changed_pixels(const Picture& expected, const Picture& actual) {
  std::optional<Box> box;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const auto at = static_cast<std::size_t>(y * expected.width + x);
      if (expected.pixels[at] == actual.pixels[at]) continue;
      // The first changed pixel makes the box with a count of 0, since the increment below counts
      // it.
      if (!box) box = Box{x, y, x, y, 0};
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x);
      box->top = std::min(box->top, y);
      box->bottom = std::max(box->bottom, y);
      ++box->pixels;
    }
  }
  return box;
}

Picture difference_picture(const Picture& expected, const Picture& actual) {
  Picture picture = expected;
  for (std::size_t at = 0; at < picture.pixels.size(); ++at) {
    const std::uint32_t pixel = expected.pixels[at];
    if (pixel != actual.pixels[at]) {
      picture.pixels[at] = 0xFF00FF;
      continue;
    }
    // Dividing the sum of three channels by 9 gives a third of their average: white becomes 85 in
    // each channel. Unchanged parts are thus dim and grey, and can't be mistaken for the magenta.
    const std::uint32_t grey = ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 9;
    picture.pixels[at] = grey << 16 | grey << 8 | grey;
  }
  return picture;
}

// Names the field that holds a byte of the record. Array bytes come back as fields of size 1,
// while a single field comes back whole, with its own start, even if offset is its second byte.
Field record_field(std::size_t offset) {
  using namespace play::offset;
  if (offset < kBoard + kBoardSize) return {"board[" + std::to_string(offset) + "]", offset, 1};
  if (offset >= kHistoryRing && offset < kHistoryNext) {
    const std::size_t slot = (offset - kHistoryRing) / play::kSlotSize;
    const std::size_t byte = (offset - kHistoryRing) % play::kSlotSize;
    std::string name = "history slot " + std::to_string(slot) + " byte " + std::to_string(byte);
    // Bytes that belong neither to an entry nor to the score keep the plain slot and byte name.
    if (byte < play::kEntrySize * play::kEntriesPerSlot) {
      name += " (entry " + std::to_string(byte / play::kEntrySize) + ")";
    } else if (byte >= play::kScoreInSlot) {
      name += " (score)";
    }
    return {name, offset, 1};
  }
  if (offset >= kReserve && offset < kReserve + kReserveSize) {
    return {"reserve[" + std::to_string(offset - kReserve) + "]", offset, 1};
  }
  for (const NamedField& field : kFields) {
    if (offset >= field.offset && offset < field.offset + field.size) {
      return {std::string(field.name), field.offset, field.size};
    }
  }
  return {"past the record", offset, 1};
}

// Reports a difference in length first, then compares the bytes both records have, one line for
// each differing field.
Lines record_differences(std::span<const std::uint8_t> expected,
                         std::span<const std::uint8_t> actual) {
  Lines lines;
  if (expected.size() != actual.size()) {
    lines.push_back(std::to_string(expected.size()) + " bytes in the golden file, " +
                    std::to_string(actual.size()) + " in this build's");
  }
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t offset = 0; offset < common;) {
    if (expected[offset] == actual[offset]) {
      ++offset;
      continue;
    }
    const Field field = record_field(offset);
    lines.push_back("0x" + hex(field.start, 4) + " " + field.name + ": " +
                    value_of(expected, field) + " -> " + value_of(actual, field));
    // Goes on after the whole field, so a two-byte value is reported once: for a field at 16 that
    // differs at 17, the next offset is 18. The max makes sure the loop moves on by at least one
    // byte.
    offset = std::max(offset + 1, field.start + field.size);
  }
  cap(lines);
  return lines;
}

// An empty result means there is nothing to report. difference_png is written only for screenshots
// of equal size whose pixels differ.
Lines describe(const std::filesystem::path& expected, const std::filesystem::path& actual,
               const std::filesystem::path& difference_png) {
  const std::optional<std::string> before = read_file(expected);
  const std::optional<std::string> after = read_file(actual);
  if (!before || !after) return {!before ? "no golden file" : "not written by this build"};
  if (*before == *after) return {};
  const std::string kind = expected.extension().string();
  if (kind == ".json") {
    // If either side doesn't parse, control falls through to the text comparison near the end.
    if (std::optional<Lines> lines = json_differences(*before, *after)) return *lines;
  }
  if (kind == ".png") {
    const Picture old_picture = read_picture(expected);
    const Picture new_picture = read_picture(actual);
    // Must come before changed_pixels and difference_picture, which index both pictures by the
    // golden one's size.
    if (old_picture.width != new_picture.width || old_picture.height != new_picture.height) {
      return {"the golden screenshot is " + std::to_string(old_picture.width) + " x " +
              std::to_string(old_picture.height) + ", this build's " +
              std::to_string(new_picture.width) + " x " + std::to_string(new_picture.height)};
    }
    std::optional<Box> box = changed_pixels(old_picture, new_picture);
    // The files differ but decode to the same pixels, as when the compression changed.
    if (!box) return {"the same pixels in other bytes"};
    const Picture picture = difference_picture(old_picture, new_picture);
    // A failed write changes just the second line of the report; the box is still given.
    const bool written =
        png::write_rgb(difference_png.string(), picture.width, picture.height, picture.pixels);
    return {std::to_string(box->pixels) + " pixels changed in x " + std::to_string(box->left) +
                ".." + std::to_string(box->right) + ", y " + std::to_string(box->top) + ".." +
                std::to_string(box->bottom),
            written ? "the difference in magenta: " + difference_png.string()
                    : "the difference picture could not be written to " + difference_png.string()};
  }
  if (kind == ".rec" || kind == ".mem")
    return record_differences(bytes_of(*before), bytes_of(*after));
  if (kind == ".log" || kind == ".json") return text_differences(*before, *after);
  return {std::to_string(before->size()) + " bytes in the golden file, " +
          std::to_string(after->size()) + " in this build's"};
}

}  // namespace golden
