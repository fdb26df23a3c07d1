// The save dialogs' list of names against a plain model of it. The input is text: the file names
// the save folder holds, one a line ("N*STEM" stands for STEM0.mem to STEM<N-1>.mem), then a line
// "--" and the presses: "d" scrolls down, "u" up. After each the page shows the listed names from
// its top name on.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/save_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using fuzz_support::expect;
using shell::FileDialogState;

// Caps the count of an "N*STEM" line, so a few bytes of input can't ask for endless work: "9999*A"
// adds A0.mem to A3999.mem.
constexpr int kMostRepeats = 4000;

// The expected list, kept as plain strings. counted goes on rising after the list is full, while
// listed and list_end stop, so the two counts may rightly differ.
struct Model {
  std::vector<std::string> listed;
  std::size_t list_end = 0;
  int counted = 0;
  std::size_t top = 0;

  void add(std::string_view file) {
    std::optional<std::string> name = shell::listed_name(file);
    if (!name) return;
    ++counted;
    // The test comes before the name is added, so the last name taken may carry list_end past
    // kListStop. Each name takes its length and one byte more.
    if (list_end >= shell::kListStop) return;
    list_end += name->size() + 1;
    listed.push_back(*name);
  }
};

void add_file(FileDialogState& d, Model& model, std::string_view file) {
  shell::add_found_file(d, file);
  model.add(file);
}

void expect_page(const FileDialogState& d, const Model& model) {
  expect(d.name_count == model.counted && d.list_end == model.list_end,
         "the list holds other names than were found");
  // The subtraction is unsigned and relies on top staying within the list; the presses below move
  // it down only while names remain under the page.
  const std::size_t shown =
      std::min<std::size_t>(FileDialogState::kRows, model.listed.size() - model.top);
  expect(d.page_rows == static_cast<int>(shown), "a page of the wrong number of rows");
  for (std::size_t row = 0; row < shown; ++row) {
    // The offset is checked against list_end first, so a bad one fails here before it is used to
    // read a name.
    expect(d.page_names[row] < d.list_end &&
               d.listed_name(d.page_names[row]) == model.listed[model.top + row],
           "row " + std::to_string(row + 1) + " shows another name than the list's");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find("\n--\n");
  const std::string_view files = text.substr(0, split);
  const std::string_view presses =
      split == std::string_view::npos ? std::string_view() : text.substr(split + 4);

  auto d = std::make_unique<FileDialogState>();
  Model model;
  shell::clear_save_list(*d);
  // The bound is <= so that an empty last line, or an empty input, is also tried as a file name.
  for (std::size_t at = 0; at <= files.size();) {
    std::size_t end = std::min(files.find('\n', at), files.size());
    std::string_view line = files.substr(at, end - at);
    at = end + 1;
    int repeats = 0;
    const std::size_t star = line.find('*');
    // A line is a repeat only if its number parses and runs right up to the star: "12*A" is one,
    // "1x*A" is a plain name. A zero or negative count adds nothing.
    auto [digits_end, error] = std::from_chars(line.data(), line.data() + line.size(), repeats);
    if (star != std::string_view::npos && error == std::errc() &&
        digits_end == line.data() + star) {
      const std::string stem(line.substr(star + 1));
      for (int n = 0; n < std::min(repeats, kMostRepeats); ++n) {
        add_file(*d, model, stem + std::to_string(n) + ".mem");
      }
    } else {
      add_file(*d, model, line);
    }
  }
  // Starts the page at offset 0, the first name, to match the model's top of 0.
  d->page_names[0] = 0;
  shell::lay_out_page(*d);
  expect_page(*d, model);
  for (char press : presses) {
    if (press == 'd') {
      // With kRows + 1 names the first "d" must succeed and a second must be refused.
      const bool below = model.top + FileDialogState::kRows < model.listed.size();
      expect(shell::scroll_down(*d) == below, "scrolling down where the list has no more");
      if (below) ++model.top;
    } else if (press == 'u') {
      const bool above = model.top > 0;
      expect(shell::scroll_up(*d) == above, "scrolling up at the top of the list");
      if (above) --model.top;
    }
    // Runs after other characters too, and after refused presses, which must leave the page as it
    // was.
    expect_page(*d, model);
  }
  return 0;
}
