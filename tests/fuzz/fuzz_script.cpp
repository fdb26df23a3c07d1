// Any text through the script parser: it either names the line it refuses, or every command it
// gives comes from a line of the text, in the order of the lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/script/script_parser.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::expect;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hosts::script::ParseResult result = hosts::script::parse_script(text, "fuzz.script");
  if (!result.ok()) {
    expect(result.error.starts_with("fuzz.script"), "an error that names no file");
    return 0;
  }
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 1;
  for (const hosts::script::Command& command : result.script.commands) {
    expect(command.line >= previous && command.line <= lines,
           "a command from line " + std::to_string(command.line) + " of " + std::to_string(lines) +
               " after line " + std::to_string(previous));
    expect(command.line != result.script.cut_off_line, "a command from the cut-off line");
    previous = command.line;
  }
  return 0;
}
