// The dialogs' list of saved games apart from its drawing: which files are listed and under what
// name, the page of eight rows, and scrolling it one name at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/file_dialog.h"

namespace shell {

inline constexpr std::size_t kMaxNameLength = 8;
inline constexpr std::string_view kSaveExtension = ".mem";
// Names stop being listed once the list has used this much of its buffer; the longest name
// with its "." then still fits.
inline constexpr std::size_t kListStop = 19990;

char capital(char ch);
// A digit or a capital letter: what a save name is made of.
bool name_character(char ch);

// The name a file is listed under: its name before ".mem" in capitals, when that is one to eight
// digits and letters. Other files cannot be drawn in the game's font, nor typed.
std::optional<std::string> listed_name(std::string_view file);

// An empty list, then each file the save folder holds: it is counted when it has a listed name,
// and listed while the list has room.
void clear_names(FileDialogState& d);
void add_found_file(FileDialogState& d, std::string_view file);

// The rows of the page that starts at the name at page_names[0], up to eight.
void lay_out_page(FileDialogState& d);
// One name further down when a name is below the page, or up when one is above it; whether the
// page moved (and was laid out anew).
bool scroll_down(FileDialogState& d);
bool scroll_up(FileDialogState& d);

// The name a press on row 1 to 8 chooses, if any.
std::optional<std::string_view> row_choice(const FileDialogState& d, int row);

}  // namespace shell
