// The few calls on files that differ between the systems, in one place: each says what went
// wrong through errno (or returns the error number) the way the POSIX call does, so that the
// save code is the same on every system. Files are opened in binary mode and never handed on
// to a child process.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

namespace hosts {

enum class PathKind { kRegularFile, kFolder, kOther };

// 0 and what `path` names, or the system's error number.
int path_kind(const std::filesystem::path& path, PathKind& kind);

// A descriptor read through ::read, or -1 with errno set. A name that is a pipe or a device
// does not block the open.
int open_for_reading(const std::filesystem::path& path);

// Whether an open descriptor reads a regular file.
bool reads_regular_file(int descriptor);

// A new file for writing, failing with EEXIST when the name is taken; -1 with errno set.
int create_new_file(const std::filesystem::path& path);

// 0 once what was written to the descriptor is on the disk, or -1 with errno set.
int flush_to_disk(int descriptor);

// A folder readable by its owner alone, where the system has owners; -1 with errno set.
int make_private_folder(const std::filesystem::path& folder);

// Puts `from` in the place of `to` in one step, whether or not `to` exists: on failure both are
// as they were. 0, or the system's error number.
int replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a replace in the folder reach the disk, where the system needs the folder flushed for
// that; failure loses nothing written and is not reported.
void flush_folder(const std::filesystem::path& folder);

void remove_file(const std::filesystem::path& path);

// The permission bits (07777) of a regular file; nothing for a missing file or any other kind.
// On Windows only the owner's write bit says anything: it is clear for a read-only file.
std::optional<unsigned> regular_file_mode(const std::filesystem::path& path);

// Gives an open file those permission bits; 0, or -1 with errno set. On Windows a file that
// may be written has nothing else to keep, and nothing is done.
int set_mode(int descriptor, unsigned mode);

// Whether the process of that id has ended, so that the files it was writing are left over.
bool process_has_ended(long process_id);

// std::fopen of a path in any script the system's file names allow; `mode` is ASCII.
std::FILE* open_stdio_file(const std::filesystem::path& path, const char* mode);

}  // namespace hosts
