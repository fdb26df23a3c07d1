// Files for every host: artwork looked up in a list of folders, saved games in one folder.
// Names from the game are plain file names; anything that could reach outside the folder
// (separators, "..", empty names) is refused. A save is written to a temporary file in the same
// folder, flushed, and renamed over the old one only when every write succeeded; the new file
// keeps the old one's permissions, and a save the player made read-only is never replaced.
// Temporary files that a save killed mid-write left behind are removed once their process is
// gone, whenever the folder is listed or saved into. What goes wrong
// with the save folder is kept for the host to report: the two disk errors the game shows
// itself, or any other failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace hosts {

// The default folder of a windowed run is made on the first save; until then it lists no saves.
// A folder the player names must be there.
enum class SaveFolderUse { kMustExist, kCreateOnFirstSave };

enum class FileProblemKind { kWriteProtected, kDriveNotReady, kOther };

struct FileProblem {
  FileProblemKind kind;
  // "cannot save GAME.mem in FOLDER: REASON", for a report on standard error.
  std::string message;
};

// A system error as the player meets it: a folder that refuses to be written is a
// write-protected disk, one that is missing or cannot be reached an empty drive; anything else
// (a full disk, an input/output error) is another failure.
FileProblemKind classify_file_error(int error_number, bool writing);

class HostFiles {
 public:
  HostFiles(std::vector<std::filesystem::path> artwork_folders, std::filesystem::path save_folder,
            SaveFolderUse save_folder_use = SaveFolderUse::kMustExist);
  ~HostFiles();
  HostFiles(const HostFiles&) = delete;
  HostFiles& operator=(const HostFiles&) = delete;

  // Names are matched without regard to case, as DOS did: an existing "abc.MEM" is what the
  // game's "ABC.mem" opens and what a save under that name replaces. Artwork is read-only.
  machine::FileHandle open_file(machine::FileArea area, std::string_view name);
  machine::FileHandle create_file(machine::FileArea area, std::string_view name);
  // Fills as much of `into` as the file holds. Bytes transferred, or -1 on an error (also on a
  // handle of the other direction or an unknown one). A short write means the disk is full.
  int read_file(machine::FileHandle file, std::span<std::uint8_t> into);
  int write_file(machine::FileHandle file, std::span<const std::uint8_t> from);
  // For a save: false, and the old file untouched, unless every write and the flush succeeded.
  bool close_file(machine::FileHandle file);
  // Case-insensitive DOS wildcards (* any run of characters, ? one character) over the regular
  // files of the area's folders whose names the game could open, in sorted order, each name
  // once however many files differ from it only in case. Hidden files (leading dot, which
  // includes our own temporaries) are not listed.
  bool find_first(machine::FileArea area, std::string_view pattern, std::string& name);
  bool find_next(std::string& name);

  // The failure of the last call on the save folder, once; a file that is not there, or a name
  // that is refused, is no problem to report.
  std::optional<FileProblem> take_problem();

  // "folder1, folder2": where a file of that area is looked for, for error messages.
  std::string searched_folders(machine::FileArea area) const;
  // The hosts' report of a fatal file error: "cannot load NAME from FOLDER: PROBLEM" for a file
  // that is there (damaged, too large), "cannot load NAME: PROBLEM; looked in: FOLDERS" else.
  std::string file_error_message(machine::FileArea area, std::string_view name,
                                 std::string_view problem) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// True for a name the game may use: not empty, at most 64 printable ASCII characters, no
// separators, no "..", and not ".".
bool is_plain_file_name(std::string_view name);

// DOS wildcard match without regard to ASCII case.
bool matches_wildcard(std::string_view pattern, std::string_view name);

}  // namespace hosts
