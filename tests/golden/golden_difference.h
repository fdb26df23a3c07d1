// What differs between a golden output and the one this build wrote, told by the kind of file:
// the fields of a state dump, the first lines of a sound log, the box of a screenshot's changed
// pixels (with a picture of them), the fields of a game record or saved game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

using Lines = std::vector<std::string>;

// The state dump's values that changed, appeared or went missing, each by its path
// ("board[3][4]: 2 -> 0"); nullopt when either text is not JSON.
std::optional<Lines> json_differences(std::string_view expected, std::string_view actual);

// The first line that differs, and a few after it from each side.
Lines text_differences(std::string_view expected, std::string_view actual);

// 0x00RRGGBB pixels, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;  // inclusive
  int bottom = 0;
  long pixels = 0;
  bool operator==(const Box&) const = default;
};

// The smallest box holding every pixel that differs; nullopt when none does. The pictures are of
// one size.
std::optional<Box> changed_pixels(const Picture& expected, const Picture& actual);

// A picture of the difference: the golden picture dimmed, the changed pixels in magenta.
Picture difference_picture(const Picture& expected, const Picture& actual);

// The name of the game record's field at `offset` ("options", "board[23]", "history slot 4 byte
// 9"), and where it starts and ends.
struct Field {
  std::string name;
  std::size_t start = 0;
  std::size_t size = 1;
};
Field record_field(std::size_t offset);

// Every field of the record whose bytes differ, with both values.
Lines record_differences(std::span<const std::uint8_t> expected,
                         std::span<const std::uint8_t> actual);

// The difference of two files, by the kind the name says (NAME.json, NAME.log, NAME.png,
// NAME.rec and NAME.mem, anything else by size); a screenshot's difference picture is written
// to `difference_png`. Empty when the files are equal.
Lines describe(const std::filesystem::path& expected, const std::filesystem::path& actual,
               const std::filesystem::path& difference_png);

}  // namespace golden
