/*
 * Keeps the saved games' names packed in one buffer, each ended by a ".", and pages over them by
 * offset. Names are added after clear_names, then lay_out_page derives the rows from
 * page_names[0], and scrolling moves that offset and lays out again.
 */
#include "shell/name_list.h"

namespace shell {

char capital(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool name_character(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
}

// Cuts the last four characters without looking at them, so the file has to end in the extension:
// "game1.mem" gives "GAME1", while "my-game.mem" is refused for its "-".
std::optional<std::string> listed_name(std::string_view file) {
  std::string name(file.substr(0, file.size() - kSaveExtension.size()));
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  for (char& ch : name) {
    ch = capital(ch);
    if (!name_character(ch)) return std::nullopt;
  }
  return name;
}

void clear_names(FileDialogState& d) {
  d.name_count = 0;
  d.list_end = 0;
}

void add_found_file(FileDialogState& d, std::string_view file) {
  std::optional<std::string> name = listed_name(file);
  if (!name) return;
  ++d.name_count;
  if (d.list_end >= kListStop) return;
  for (char ch : *name) d.name_list[d.list_end++] = ch;
  d.name_list[d.list_end++] = '.';
}

void lay_out_page(FileDialogState& d) {
  std::size_t at = d.page_names[0];
  int rows = 0;
  for (; rows < FileDialogState::kRows && at < d.list_end; ++rows) {
    d.page_names[static_cast<std::size_t>(rows)] = at;
    at += d.listed_name(at).size() + 1;
  }
  d.page_end = at;
  d.page_rows = rows;
}

bool scroll_down(FileDialogState& d) {
  // A name below the page means that all its rows are filled, so page_names[1] is valid.
  if (d.page_end >= d.list_end) return false;
  d.page_names[0] = d.page_names[1];
  lay_out_page(d);
  return true;
}

bool scroll_up(FileDialogState& d) {
  if (d.page_names[0] == 0) return false;
  // Back from the last character of the name before, to the character after the "." that ends
  // the one before that, or to the start of the list.
  std::size_t start = d.page_names[0] - 2;
  while (start > 0 && d.name_list[start - 1] != '.') --start;
  d.page_names[0] = start;
  lay_out_page(d);
  return true;
}

// Rows count from 1. Comparing with name_count is enough when the list was paged from its start: a
// short list fits on one page, and scroll_down stops while a longer one still fills it.
std::optional<std::string_view> row_choice(const FileDialogState& d, int row) {
  if (row > d.name_count) return std::nullopt;
  return d.listed_name(d.page_names[static_cast<std::size_t>(row - 1)]);
}

}  // namespace shell
