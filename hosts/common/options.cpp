#include "hosts/common/options.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "hosts/common/save_folder.h"

namespace hosts {
namespace {

std::filesystem::path program_folder(const char* argv0) {
#ifdef _WIN32
  // The longest path a program can have, with its end.
  std::wstring module(32768, L'\0');
  DWORD length = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
  if (length > 0 && length < module.size()) {
    module.resize(length);
    return std::filesystem::path(module).parent_path();
  }
  std::error_code error;
#else
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
#endif
  std::filesystem::path given = argv0 != nullptr ? argv0 : "";
  std::filesystem::path absolute = std::filesystem::absolute(given, error);
  return error ? std::filesystem::path(".") : absolute.parent_path();
}

// Beside the program (a build, or the Windows zip), then where an installed program's data is
// (a prefix; Windows has none).
std::vector<std::filesystem::path> default_artwork_folders(const std::filesystem::path& program) {
#ifdef _WIN32
  return {program};
#else
  return {program, (program / GAME_DATA_FROM_PROGRAM).lexically_normal()};
#endif
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const* argv,
                            const SaveFolderSource& player_save_folder) {
  ParsedOptions parsed;
  HostOptions& o = parsed.options;
  std::filesystem::path argv0 = argc > 0 && argv[0] != nullptr ? argv[0] : "game";
#ifdef _WIN32
  // "game-ega", as on other systems, in its messages, its window's title and its recordings.
  o.program_name = argv0.stem().string();
#else
  o.program_name = argv0.filename().string();
#endif
  std::optional<std::filesystem::path> data;
  std::optional<std::filesystem::path> save_dir;

  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view option) -> const char* {
      // An option word is never taken as a value: "--data --script f" lacks its folder.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).substr(0, 2) == "--") {
        parsed.error = std::string(option) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.show_help = true;
    } else if (arg == "--version") {
      o.show_version = true;
    } else if (arg == "--script") {
      if (const char* v = value(arg)) o.script = v;
    } else if (arg == "--data") {
      if (const char* v = value(arg)) data = v;
    } else if (arg == "--save-dir") {
      if (const char* v = value(arg)) save_dir = v;
    } else if (arg == "--sound-log") {
      if (const char* v = value(arg)) o.sound_log = v;
    } else if (arg == "--record-script") {
      if (const char* v = value(arg)) o.record_script = v;
    } else if (arg == "--final-screenshot") {
      if (const char* v = value(arg)) o.final_screenshot = v;
    } else if (arg == "--final-record") {
      if (const char* v = value(arg)) o.final_record = v;
    } else if (arg == "--scale") {
      if (const char* v = value(arg)) {
        std::string_view text = v;
        int scale = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
        if (ec != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 16) {
          parsed.error = "--scale needs a whole number from 1 to 16";
        } else {
          o.scale = scale;
        }
      }
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--window") {
      o.fullscreen = false;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (i == 1 && arg.substr(0, 1) == "E") {
      // The one switch of the original: the first character of its first argument.
      o.first_argument_character = 'E';
    } else if (arg.size() > 1 && arg[0] == '-') {
      parsed.error = "unknown option " + std::string(arg);
    } else {
      parsed.error = "unexpected argument '" + std::string(arg) + "'";
    }
    if (!parsed.error.empty()) return parsed;
  }
  o.artwork_folders = data ? std::vector{*data}
                           : default_artwork_folders(program_folder(argc > 0 ? argv[0] : nullptr));
  // A script keeps its saves in the folder it runs in, so that the same script gives the same
  // run wherever it runs, and never touches the player's own saves.
  std::optional<std::filesystem::path> user_folder;
  if (!save_dir && !o.script && !o.show_help && !o.show_version) {
    user_folder = player_save_folder ? player_save_folder() : environment_save_folder();
  }
  if (user_folder) {
    o.save_folder = *user_folder;
    o.save_folder_made_on_first_save = true;
  } else {
    o.save_folder = save_dir ? *save_dir : std::filesystem::path(".");
  }
  return parsed;
}

namespace {

std::string usage_line(const std::string& program_name, bool colour_switch) {
  return "Usage: " + program_name + (colour_switch ? " [E]" : "") + " [options]\n";
}

}  // namespace

std::string refusal_text(const std::string& program_name, bool colour_switch,
                         const std::string& reason) {
  return program_name + ": " + reason + "\n" + usage_line(program_name, colour_switch) + "See '" +
         program_name + " --help' for the options.\n";
}

std::string usage_text(const std::string& program_name, bool colour_switch) {
  return usage_line(program_name, colour_switch) +
         "A tile-swapping puzzle: swap neighbouring tiles, clear pairs, empty the board.\n"
         "\n" +
         (colour_switch
              ? "  E                 program the colours through the EGA palette registers\n"
              : "") +
         "  --fullscreen      start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --window          start in a window (the default)\n"
         "  --scale N         window of N x 320x240 pixels\n"
#ifdef _WIN32
         "  --data DIR        look for the image files in DIR (default: beside the program)\n"
         "  --save-dir DIR    keep saved games in DIR (default: %APPDATA%\\swap-tiles; with\n"
         "                    --script, the current folder)\n"
#else
         "  --data DIR        look for the image files in DIR (default: beside the program,\n"
         "                    then in ../share/swap-tiles from there)\n"
         "  --save-dir DIR    keep saved games in DIR (default: $XDG_DATA_HOME/swap-tiles,\n"
         "                    or ~/.local/share/swap-tiles, made on the first save; with\n"
         "                    --script, the current folder)\n"
#endif
         "  --script FILE     run headless, reading input from FILE (- for standard input)\n"
         "  --sound-log FILE  write every speaker event to FILE\n"
         "  --record-script FILE\n"
         "                    write everything the game reads to FILE, as a script that\n"
         "                    --script replays exactly\n"
         "  --final-screenshot FILE\n"
         "                    when the program ends, write the screen to FILE (PNG)\n"
         "  --final-record FILE\n"
         "                    when the program ends, write the game state record to FILE\n"
         "  --verbose         say on standard error how the window is shown and heard\n"
         "  --stats           on exit, say how long input took to reach the screen\n"
         "  --help            show this text\n"
         "  --version         show the version\n";
}

}  // namespace hosts
