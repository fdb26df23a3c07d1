// The list of saved games the file dialog shows: the names found in the save folder and the page
// of eight rows scrolled over them, computed on the dialog's state alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/file_dialog.h"

namespace shell {

inline constexpr std::string_view kSaveExtension = ".mem";
inline constexpr std::size_t kMaxNameLength = 8;
// Names stop being listed once the list has used this much of its buffer; the longest name
// with its "." then still fits.
inline constexpr std::size_t kListStop = 19990;

// The letters a saved game's name may hold, in the game's font and on the keyboard.
bool name_character(char ch);
char capital(char ch);

// The name a file is listed under: its name before ".mem" in capitals, when that is one to eight
// digits and letters. Other files cannot be drawn in the game's font, nor typed.
std::optional<std::string> listed_name(std::string_view file);

// An empty list, its page at the start.
void clear_save_list(FileDialogState& dialog);
// A file found in the save folder: counted when it has a listed name, and listed too while the
// list is not full.
void add_found_file(FileDialogState& dialog, std::string_view file);

// The rows of the page that starts at page_names[0]: where each row's name starts, how many rows
// are filled and where the page ends.
void lay_out_page(FileDialogState& dialog);
// One name further down, or up; false, and the page as it was, at the end of the list or at its
// start.
bool scroll_down(FileDialogState& dialog);
bool scroll_up(FileDialogState& dialog);

}  // namespace shell
