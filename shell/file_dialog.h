// The state of the save and load dialogs, kept in the game's data area between dialogs: the
// names found in the save folder, the page of them shown in the eight rows, and the save name
// typed or chosen, whose characters live in the shared file-name buffer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "services/text.h"

namespace shell {

struct FileDialogState {
  static constexpr std::size_t kNameListSize = 20000;
  static constexpr int kRows = 8;

  enum class Kind { kSave, kLoad };
  Kind kind = Kind::kSave;
  // The names found, each its characters and a ".", one after another.
  std::array<char, kNameListSize> name_list{};
  std::size_t list_end = 0;
  // Files found, including those past the end of a full list.
  int name_count = 0;
  // Where the name of each row starts in the list, and how many rows the page filled.
  std::array<std::size_t, kRows> page_names{};
  std::size_t page_end = 0;
  int page_rows = 0;
  // How many characters of the file-name buffer are the save name; 0 when it is empty.
  std::size_t name_end = 0;
  // Where the next character of the save name is drawn.
  services::TextCursor cursor;
  bool editing = false;

  // The listed name that starts at `at`, without its ".".
  std::string_view listed_name(std::size_t at) const {
    std::string_view rest(name_list.data() + at, list_end - at);
    return rest.substr(0, rest.find('.'));
  }
};

}  // namespace shell
