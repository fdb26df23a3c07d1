// The command line of both programs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct HostOptions {
  std::string program_name;  // "game-ega"
  std::string window_title;  // "Swap Tiles": the window's title bar
  // The window's class, the name of the program's desktop entry ("io.swaptiles.game_ega").
  std::string window_class;
  // 'E' when the first argument begins with a capital E, the original's one switch; '\0'
  // otherwise. Any other word is refused.
  char first_argument_character = '\0';
  std::vector<std::filesystem::path> artwork_folders;     // --data, or found from the program
  std::filesystem::path save_folder;                      // --save-dir, or see save_folder.h
  bool save_folder_made_on_first_save = false;            // the default folder of a windowed run
  std::optional<std::filesystem::path> script;            // --script FILE ("-": standard input)
  std::optional<std::filesystem::path> sound_log;         // --sound-log FILE
  std::optional<std::filesystem::path> record_script;     // --record-script FILE
  std::optional<std::filesystem::path> final_screenshot;  // --final-screenshot FILE
  std::optional<std::filesystem::path> final_record;      // --final-record FILE
  std::string version;      // the program's version, for a recording's first line
  int scale = 0;            // --scale N; 0: fit the desktop
  bool fullscreen = false;  // --fullscreen / --window
  bool verbose = false;     // --verbose: the window host says each choice it makes on stderr
  bool stats = false;       // --stats: the window host's input-to-present figures on exit
  bool show_help = false;
  bool show_version = false;
  // No console reads what the program says: it is shown in message boxes (console.h).
  bool messages_in_boxes = false;
};

struct ParsedOptions {
  HostOptions options;
  std::string error;  // empty when the command line is good
};

// The player's own save folder, asked for only when neither --save-dir nor --script says where
// saves go; nothing when there is none.
using SaveFolderSource = std::function<std::optional<std::filesystem::path>()>;

// argv[0] gives the program's folder, where its artwork lives unless --data says otherwise.
// Without `player_save_folder`, the folder of the environment (save_folder.h).
ParsedOptions parse_options(int argc, const char* const* argv,
                            const SaveFolderSource& player_save_folder = {});
// `colour_switch`: the program reads the "E" of its first argument. The text starts with the
// usage line.
std::string usage_text(const std::string& program_name, bool colour_switch);
// What a refused command line gets: the reason, the usage line and where the rest is.
std::string refusal_text(const std::string& program_name, bool colour_switch,
                         const std::string& reason);

}  // namespace hosts
