/*
 * Collects the save names into the dialog's buffer and works out which of them the page shows. A
 * "." ends each name, so an offset is all that is needed to find one. clear_save_list comes first,
 * then the found files, then lay_out_page; both scroll functions rely on the offsets it left.
 */
#include "shell/save_list.h"

namespace shell {

char capital(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool name_character(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
}

std::optional<std::string> listed_name(std::string_view file) {
  std::string name(file.substr(0, file.size() - kSaveExtension.size()));
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  for (char& ch : name) {
    ch = capital(ch);
    if (!name_character(ch)) return std::nullopt;
  }
  return name;
}

void clear_save_list(FileDialogState& dialog) {
  dialog.name_count = 0;
  dialog.list_end = 0;
  dialog.page_names[0] = 0;
}

void add_found_file(FileDialogState& dialog, std::string_view file) {
  std::optional<std::string> name = listed_name(file);
  if (!name) return;
  ++dialog.name_count;
  // The file is already counted here, so name_count can exceed the names listed. A name started at
  // 19989 ends with its "." at 19998 at most.
  if (dialog.list_end >= kListStop) return;
  for (char ch : *name) dialog.name_list[dialog.list_end++] = ch;
  dialog.name_list[dialog.list_end++] = '.';
}

// For "A.BC.D." from offset 0 the rows start at 0, 2 and 5, and page_end becomes 7, equal to
// list_end: nothing is left below.
void lay_out_page(FileDialogState& dialog) {
  std::size_t at = dialog.page_names[0];
  int rows = 0;
  for (; rows < FileDialogState::kRows && at < dialog.list_end; ++rows) {
    dialog.page_names[static_cast<std::size_t>(rows)] = at;
    at += dialog.listed_name(at).size() + 1;
  }
  dialog.page_end = at;
  dialog.page_rows = rows;
}

bool scroll_down(FileDialogState& dialog) {
  if (dialog.page_end >= dialog.list_end) return false;
  dialog.page_names[0] = dialog.page_names[1];
  lay_out_page(dialog);
  return true;
}

bool scroll_up(FileDialogState& dialog) {
  // Listed names have at least one character, so any later start is 2 or more and the subtraction
  // below cannot wrap. In "A.BC.D.", going up from 5 starts at 3 and stops at 2.
  if (dialog.page_names[0] == 0) return false;
  // Back from the last character of the name before, to the character after the "." that ends
  // the one before that, or to the start of the list.
  std::size_t start = dialog.page_names[0] - 2;
  while (start > 0 && dialog.name_list[start - 1] != '.') --start;
  dialog.page_names[0] = start;
  lay_out_page(dialog);
  return true;
}

}  // namespace shell
