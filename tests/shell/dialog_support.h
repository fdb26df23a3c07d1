// Script lines that drive the save and load dialogs as a player would, folders of saved games to
// run them over, and readers for what the runs wrote (the dialog's part of the state, the
// screenshots' pixels).
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "harness/scenario.h"
#include "play/game_state.h"

namespace dialog_test {

// Up to the main menu, then the save or load button and the save disk's keystroke.
inline std::string open_dialog(bool save) {
  return std::string("wait 90\nclick ") + (save ? "158" : "198") +
         " 60\nwait 5\nkey space\nwait 5\n";
}

// Each dialog button waits four ticks before it comes up again.
inline std::string press_row(int row) {
  return "click 100 " + std::to_string(27 + 16 * (row - 1)) + "\nwait 5\n";
}
inline const std::string kScrollDown = "click 55 155\nwait 5\n";
inline const std::string kScrollUp = "click 87 155\nwait 5\n";
inline const std::string kOk = "click 135 155\nwait 5\n";
inline const std::string kCancel = "click 100 171\nwait 5\n";

// The name field, the keys, and Enter.
inline std::string type_name(const std::string& keys) {
  std::string script = "click 100 187\nwait 5\n";
  for (char ch : keys) {
    script += ch == ' ' ? std::string("key space\n") : "key " + std::string(1, ch) + "\n";
  }
  return script + "key enter\nwait 2\n";
}

// The "dialog" object of a state dump.
struct DialogState {
  std::string kind;
  long name_count = 0;
  long top = 0;
  std::vector<std::string> rows;
  std::string name_field;
  bool editing = false;
};

inline std::string between(const std::string& text, const std::string& from, char to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from + " in " + text);
  at += from.size();
  return text.substr(at, text.find(to, at) - at);
}

inline DialogState dialog_of(const std::string& json) {
  std::string dialog = between(json, "\"dialog\": {", '}');
  DialogState d;
  d.kind = between(dialog, "\"kind\": \"", '"');
  d.name_count = std::stol(between(dialog, "\"name_count\": ", ','));
  d.top = std::stol(between(dialog, "\"top\": ", ','));
  std::string rows = between(dialog, "\"rows\": [", ']');
  for (std::size_t at = 0; (at = rows.find('"', at)) != std::string::npos;) {
    std::size_t end = rows.find('"', at + 1);
    d.rows.push_back(rows.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  d.name_field = between(dialog, "\"name_field\": \"", '"');
  d.editing = between(dialog, "\"editing\": ", '}').find("true") == 0;
  return d;
}

// The lines of the disk-error message in a state dump, or "" when none is shown.
inline std::string message_of(const std::string& json) {
  return json.find("\"message\": [") == std::string::npos ? ""
                                                          : between(json, "\"message\": [", ']');
}

// "" when the two records hold the same bytes, else where and how they first differ.
template <typename A, typename B>
std::string first_difference(const A& a, const B& b) {
  std::span<const char> x(reinterpret_cast<const char*>(std::data(a)), std::size(a));
  std::span<const char> y(reinterpret_cast<const char*>(std::data(b)), std::size(b));
  if (x.size() != y.size()) {
    return std::to_string(x.size()) + " bytes against " + std::to_string(y.size());
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i]) {
      return "offset " + std::to_string(i) + ": " +
             std::to_string(static_cast<unsigned char>(x[i])) + " against " +
             std::to_string(static_cast<unsigned char>(y[i]));
    }
  }
  return "";
}

inline std::string first_difference(const std::string& a, const play::GameState& b) {
  return first_difference(a, b.bytes());
}

// A screenshot's pixels, 0xRRGGBB, rows from the top.
struct Picture {
  std::vector<std::uint8_t> rgb;
  std::uint32_t at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

inline Picture read_picture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0) {
    throw std::runtime_error("cannot read " + path.string());
  }
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr);
  return picture;
}

// The cream of the dialog's buttons and blank cells and the black of its ink, in the play
// colours.
inline constexpr std::uint32_t kPaper = 0xFFEBAA;
inline constexpr std::uint32_t kInk = 0x000000;

// A folder of saved games for one test, removed afterwards.
class SaveFolder {
 public:
  explicit SaveFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("saves-" + name + "-" + std::to_string(::getpid()))) {
    remove();
    std::filesystem::create_directories(path_);
  }
  ~SaveFolder() { remove(); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // With its read-only saves, which Windows removes only once they may be written. (Wine gives
  // its processes ids that the next run may get again: a folder a run left is met again.)
  void remove() const {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::directory_iterator it(path_, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
      std::error_code also_ignored;
      fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, also_ignored);
    }
    fs::remove_all(path_, ignored);
  }

  void put(const std::string& name, std::span<const std::uint8_t> bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void put(const std::string& name, const play::GameState& state) const {
    put(name, state.bytes());
  }
  std::vector<std::uint8_t> read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

// Users and their rights are POSIX's.
#ifndef _WIN32
inline constexpr uid_t kNobody = 65534;

// Runs the script as a user that does not own the save folder. Root may write anywhere, so a
// root test run drops to "nobody" in a child process for it, with a copy of the image files that
// nobody may read wherever the build lies.
inline scenario::Run run_unprivileged(const std::string& name, const std::string& script,
                                      const std::filesystem::path& save_dir) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) return scenario::run_script(name, script, {}, save_dir);
  SaveFolder artwork(name + "_artwork");
  for (const fs::directory_entry& entry : fs::directory_iterator(scenario::artwork_folder())) {
    if (entry.path().extension() != ".img") continue;
    fs::copy_file(entry.path(), artwork.path() / entry.path().filename());
    fs::permissions(artwork.path() / entry.path().filename(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(artwork.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  pid_t child = ::fork();
  if (child == 0) {
    bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    _exit(dropped ? scenario::run_script(name, script, artwork.path(), save_dir).exit_status : 99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  scenario::Run run;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.folder =
      std::filesystem::temp_directory_path() / ("scenario-" + name + "-" + std::to_string(child));
  return run;
}
#endif

}  // namespace dialog_test
