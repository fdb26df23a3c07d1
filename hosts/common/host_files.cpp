#include "hosts/common/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "hosts/common/system_files.h"

namespace hosts {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 64;
// Attempts at a fresh temporary name before a save gives up.
constexpr int kTemporaryNameAttempts = 100;

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

bool names_regular_file(const fs::path& path) {
  PathKind kind = PathKind::kOther;
  return path_kind(path, kind) == 0 && kind == PathKind::kRegularFile;
}

// Regular files of the folder, by name. `error` is set when the folder cannot be read.
std::vector<std::string> regular_files(const fs::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code type_error;
    if (it->is_regular_file(type_error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> regular_files(const fs::path& folder) {
  std::error_code ignored;
  return regular_files(folder, ignored);
}

// The file the game means by `name` in the folder: the exact name if it is a regular file,
// otherwise the first (in sorted order) that differs from it only in case.
std::optional<fs::path> existing_file(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / std::string(name);
  if (names_regular_file(exact)) return exact;
  for (const std::string& candidate : regular_files(folder)) {
    if (equal_ignoring_case(candidate, name)) return folder / candidate;
  }
  return std::nullopt;
}

// A save the player has made read-only, as a DOS file with its read-only attribute: its owner
// may not write it. (Whose file it is does not matter, as a rename in the folder replaces it.)
bool is_read_only(unsigned mode) {
  return (mode & S_IWUSR) == 0;
}

// The process id in the name of a save's temporary file, ".NAME.PID-N.tmp" (as
// `create_temporary` makes it), or nothing for any other name.
std::optional<pid_t> temporary_owner(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() < 2 + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  name.remove_prefix(1);
  name.remove_suffix(kSuffix.size());
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || !digits(name.substr(dash + 1))) return std::nullopt;
  std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot == 0 || !digits(name.substr(dot + 1, dash - dot - 1))) {
    return std::nullopt;
  }
  if (!is_plain_file_name(name.substr(0, dot))) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(name.substr(dot + 1, dash - dot - 1))));
}

// Removes the temporary files that saves killed mid-write left in the folder: those whose
// process is gone. A live process's files, ours included, stay.
void remove_stale_temporaries(const fs::path& folder) {
  for (const std::string& name : regular_files(folder)) {
    std::optional<pid_t> owner = temporary_owner(name);
    if (!owner || *owner == ::getpid() || *owner <= 0) continue;
    if (process_has_ended(*owner)) remove_file(folder / name);
  }
}

// A full transfer unless the system refuses part of it; -1 only when nothing moved. `error` is
// the system's error number when a transfer failed, else 0.
template <typename Transfer>
int transfer_all(std::size_t size, bool& short_transfer, int& error, Transfer transfer) {
  std::size_t want = std::min<std::size_t>(size, INT_MAX);
  std::size_t done = 0;
  error = 0;
  while (done < want) {
    ssize_t n = transfer(done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  short_transfer = done < want;
  if (error != 0 && done == 0) return -1;
  return static_cast<int>(done);
}

// A folder as the player is shown it: whole, without "." or ".." steps or a trailing slash.
std::string shown_folder(const fs::path& folder) {
  std::error_code error;
  fs::path shown = fs::absolute(folder, error).lexically_normal();
  if (error) shown = folder;
  if (shown.filename().empty() && shown.has_relative_path()) shown = shown.parent_path();
  return shown.string();
}

// A folder and its missing parents, each made for its owner alone, as a per-user data folder
// should be. 0, or the system's error number.
int make_folders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (make_private_folder(made) != 0 && errno != EEXIST) return errno;
  }
  return names_regular_file(folder) ? ENOTDIR : 0;
}

// 0 when `folder` is a folder, else the error number that says why it is not.
int folder_error(const fs::path& folder) {
  PathKind kind = PathKind::kOther;
  if (int error = path_kind(folder, kind); error != 0) return error;
  return kind == PathKind::kFolder ? 0 : ENOTDIR;
}

}  // namespace

FileProblemKind classify_file_error(int error_number, bool writing) {
  switch (error_number) {
    case EROFS:
    case EACCES:
    case EPERM:
      return writing ? FileProblemKind::kWriteProtected : FileProblemKind::kDriveNotReady;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
#ifdef ESTALE
    case ESTALE:
#endif
    case ELOOP:
    case ENAMETOOLONG:
      return FileProblemKind::kDriveNotReady;
    default:
      return FileProblemKind::kOther;
  }
}

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name == "." ||
      name.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c >= 0x20 && c <= 0x7E && c != '/' && c != '\\'; });
}

bool matches_wildcard(std::string_view pattern, std::string_view name) {
  // Greedy match with backtracking to the last '*': linear in practice, no recursion.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || ascii_lower(pattern[p]) == ascii_lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct HostFiles::Impl {
  struct OpenFile {
    int descriptor = -1;
    bool writing = false;
    bool failed = false;
    bool in_saves = false;
    fs::path temporary;
    // The file read, or the save that the temporary file replaces.
    fs::path target;
    // The save's name as the game gave it.
    std::string name;
    // The permissions of the save that the temporary file replaces, which the new one keeps.
    std::optional<unsigned> kept_mode;
  };

  std::vector<fs::path> artwork_folders;
  fs::path save_folder;
  SaveFolderUse save_folder_use = SaveFolderUse::kMustExist;
  std::optional<FileProblem> problem;
  std::map<machine::FileHandle, OpenFile> open;
  std::vector<std::string> listing;
  std::size_t listing_next = 0;
  std::uint64_t temporaries_made = 0;

  std::vector<fs::path> folders(machine::FileArea area) const {
    return area == machine::FileArea::kArtwork ? artwork_folders
                                               : std::vector<fs::path>{save_folder};
  }

  void fail(int error_number, bool writing, const std::string& what) {
    problem = FileProblem{classify_file_error(error_number, writing),
                          what + ": " + std::strerror(error_number)};
  }

  void fail_save(int error_number, std::string_view name) {
    fail(error_number, true,
         "cannot save " + std::string(name) + " in " + shown_folder(save_folder));
  }

  // Whether the save folder can be looked in; a default folder not made yet holds nothing and
  // is no problem.
  bool save_folder_reachable(const std::string& doing) {
    int error = folder_error(save_folder);
    if (error == 0) return true;
    if (error != ENOENT || save_folder_use != SaveFolderUse::kCreateOnFirstSave) {
      fail(error, false, "cannot " + doing + " in " + shown_folder(save_folder));
    }
    return false;
  }

  machine::FileHandle add(OpenFile file) {
    machine::FileHandle handle = 0;
    while (open.count(handle) != 0) ++handle;
    open.emplace(handle, std::move(file));
    return handle;
  }

  OpenFile* find(machine::FileHandle handle) {
    auto it = open.find(handle);
    return it == open.end() ? nullptr : &it->second;
  }

  // A new file beside the target, created exclusively so that no other file is ever reused.
  int create_temporary(const fs::path& folder, std::string_view name, fs::path& path) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      path = folder / ("." + std::string(name) + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(temporaries_made++) + ".tmp");
      int descriptor = create_new_file(path);
      if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
  }

  ~Impl() {
    for (auto& [handle, file] : open) {
      ::close(file.descriptor);
      if (file.writing) remove_file(file.temporary);
    }
  }
};

HostFiles::HostFiles(std::vector<fs::path> artwork_folders, fs::path save_folder,
                     SaveFolderUse save_folder_use)
    : impl_(std::make_unique<Impl>()) {
  impl_->artwork_folders = std::move(artwork_folders);
  impl_->save_folder = std::move(save_folder);
  impl_->save_folder_use = save_folder_use;
}

HostFiles::~HostFiles() = default;

machine::FileHandle HostFiles::open_file(machine::FileArea area, std::string_view name) {
  if (!is_plain_file_name(name)) return machine::kNoFile;
  const bool saves = area == machine::FileArea::kSaves;
  if (saves && !impl_->save_folder_reachable("read " + std::string(name))) {
    return machine::kNoFile;
  }
  for (const fs::path& folder : impl_->folders(area)) {
    std::optional<fs::path> path = existing_file(folder, name);
    if (!path) continue;
    // Not blocking, so that a name that has become a pipe since it was looked at cannot hang
    // the open; only a regular file is read.
    int descriptor = open_for_reading(*path);
    if (descriptor < 0) {
      int error = errno;
      if (saves) impl_->fail(error, false, "cannot read " + path->string());
      return machine::kNoFile;
    }
    if (!reads_regular_file(descriptor)) {
      ::close(descriptor);
      return machine::kNoFile;
    }
    Impl::OpenFile file;
    file.descriptor = descriptor;
    file.in_saves = saves;
    file.target = *path;
    return impl_->add(std::move(file));
  }
  return machine::kNoFile;
}

machine::FileHandle HostFiles::create_file(machine::FileArea area, std::string_view name) {
  if (area != machine::FileArea::kSaves || !is_plain_file_name(name)) return machine::kNoFile;
  const fs::path& folder = impl_->save_folder;
  int folder_problem = impl_->save_folder_use == SaveFolderUse::kCreateOnFirstSave
                           ? make_folders(folder)
                           : folder_error(folder);
  if (folder_problem != 0) {
    impl_->fail_save(folder_problem, name);
    return machine::kNoFile;
  }
  remove_stale_temporaries(folder);
  Impl::OpenFile file;
  file.writing = true;
  file.target = existing_file(folder, name).value_or(folder / std::string(name));
  file.descriptor = impl_->create_temporary(folder, name, file.temporary);
  if (file.descriptor < 0) {
    int error = errno;
    impl_->fail_save(error, name);
    return machine::kNoFile;
  }
  // Met after a write-protected disk would be, as DOS meets it when it creates the file.
  if (std::optional<unsigned> old_mode = regular_file_mode(file.target)) {
    if (is_read_only(*old_mode)) {
      ::close(file.descriptor);
      remove_file(file.temporary);
      impl_->problem =
          FileProblem{FileProblemKind::kOther,
                      "cannot save " + std::string(name) + " in " + shown_folder(folder) + ": " +
                          file.target.filename().string() + " is read-only"};
      return machine::kNoFile;
    }
    file.kept_mode = *old_mode;
  }
  file.in_saves = true;
  file.name = std::string(name);
  return impl_->add(std::move(file));
}

int HostFiles::read_file(machine::FileHandle handle, std::span<std::uint8_t> into) {
  Impl::OpenFile* file = impl_->find(handle);
  if (file == nullptr || file->writing) return -1;
  bool short_read = false;
  int error = 0;
  int read = transfer_all(into.size(), short_read, error, [&](std::size_t at, std::size_t count) {
    return ::read(file->descriptor, into.data() + at, count);
  });
  if (error != 0 && file->in_saves)
    impl_->fail(error, false, "cannot read " + file->target.string());
  return read;
}

int HostFiles::write_file(machine::FileHandle handle, std::span<const std::uint8_t> from) {
  Impl::OpenFile* file = impl_->find(handle);
  if (file == nullptr || !file->writing) return -1;
  bool short_write = false;
  int error = 0;
  int written =
      transfer_all(from.size(), short_write, error, [&](std::size_t at, std::size_t count) {
        return ::write(file->descriptor, from.data() + at, count);
      });
  if (short_write || from.size() > INT_MAX) {
    file->failed = true;
    // A write that moves nothing and reports nothing has met the end of the disk.
    impl_->fail_save(error != 0 ? error : ENOSPC, file->name);
  }
  return written;
}

bool HostFiles::close_file(machine::FileHandle handle) {
  auto it = impl_->open.find(handle);
  if (it == impl_->open.end()) return false;
  Impl::OpenFile file = std::move(it->second);
  impl_->open.erase(it);
  if (!file.writing) return ::close(file.descriptor) == 0;

  // A failed write has been reported already; the old save stays as it was.
  int error = 0;
  if (!file.failed && file.kept_mode && set_mode(file.descriptor, *file.kept_mode) != 0) {
    error = errno;
  }
  if (!file.failed && error == 0 && flush_to_disk(file.descriptor) != 0) error = errno;
  if (::close(file.descriptor) != 0 && error == 0) error = errno;
  if (!file.failed && error == 0) error = replace_file(file.temporary, file.target);
  if (file.failed || error != 0) {
    remove_file(file.temporary);
    if (error != 0) {
      impl_->fail_save(error, file.name);
    }
    return false;
  }
  flush_folder(impl_->save_folder);
  return true;
}

bool HostFiles::find_first(machine::FileArea area, std::string_view pattern, std::string& name) {
  std::set<std::string> found;
  impl_->listing.clear();
  impl_->listing_next = 0;
  const bool saves = area == machine::FileArea::kSaves;
  if (saves && !impl_->save_folder_reachable("list the saved games")) return false;
  if (saves) remove_stale_temporaries(impl_->save_folder);
  for (const fs::path& folder : impl_->folders(area)) {
    std::error_code error;
    std::vector<std::string> files = regular_files(folder, error);
    if (error && saves) {
      impl_->fail(error.value(), false,
                  "cannot list the saved games in " + shown_folder(impl_->save_folder));
      return false;
    }
    for (std::string& candidate : files) {
      if (candidate.front() != '.' && is_plain_file_name(candidate) &&
          matches_wildcard(pattern, candidate)) {
        found.insert(std::move(candidate));
      }
    }
  }
  // Names that differ only in case are one file to the game, which opens the first of them.
  std::set<std::string> listed_lower;
  for (const std::string& candidate : found) {
    std::string lower = candidate;
    std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
    if (listed_lower.insert(std::move(lower)).second) impl_->listing.push_back(candidate);
  }
  impl_->listing_next = 0;
  return find_next(name);
}

bool HostFiles::find_next(std::string& name) {
  if (impl_->listing_next >= impl_->listing.size()) return false;
  name = impl_->listing[impl_->listing_next++];
  return true;
}

std::optional<FileProblem> HostFiles::take_problem() {
  return std::exchange(impl_->problem, std::nullopt);
}

std::string HostFiles::searched_folders(machine::FileArea area) const {
  std::string text;
  for (const fs::path& folder : impl_->folders(area)) {
    if (!text.empty()) text += ", ";
    text += shown_folder(folder);
  }
  return text;
}

std::string HostFiles::file_error_message(machine::FileArea area, std::string_view name,
                                          std::string_view problem) const {
  for (const fs::path& folder : impl_->folders(area)) {
    if (existing_file(folder, name)) {
      return "cannot load " + std::string(name) + " from " + shown_folder(folder) + ": " +
             std::string(problem);
    }
  }
  return "cannot load " + std::string(name) + ": " + std::string(problem) +
         "; looked in: " + searched_folders(area);
}

}  // namespace hosts
