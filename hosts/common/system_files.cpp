#include "hosts/common/system_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace hosts {

#ifdef _WIN32

namespace {

// The errno value that says to the save code what a Windows error says.
int error_number_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
      return ENODEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

}  // namespace

int path_kind(const std::filesystem::path& path, PathKind& kind) {
  struct _stat64 info {};
  if (::_wstat64(path.c_str(), &info) != 0) return errno;
  kind = (info.st_mode & _S_IFMT) == _S_IFREG   ? PathKind::kRegularFile
         : (info.st_mode & _S_IFMT) == _S_IFDIR ? PathKind::kFolder
                                                : PathKind::kOther;
  return 0;
}

int open_for_reading(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool reads_regular_file(int descriptor) {
  struct _stat64 info {};
  return ::_fstat64(descriptor, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

int create_new_file(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

int flush_to_disk(int descriptor) {
  return ::_commit(descriptor);
}

int make_private_folder(const std::filesystem::path& folder) {
  return ::_wmkdir(folder.c_str());
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Not the library's rename, which may copy: a copy is not one step.
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return error_number_of(::GetLastError());
}

void flush_folder(const std::filesystem::path&) {}

std::optional<unsigned> regular_file_mode(const std::filesystem::path& path) {
  struct _stat64 info {};
  if (::_wstat64(path.c_str(), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    return std::nullopt;
  }
  return info.st_mode & 0777u;
}

int set_mode(int, unsigned) {
  return 0;
}

bool process_has_ended(long process_id) {
  HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process_id));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  bool ended = ::GetExitCodeProcess(process, &status) && status != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

void remove_file(const std::filesystem::path& path) {
  ::_wunlink(path.c_str());
}

std::FILE* open_stdio_file(const std::filesystem::path& path, const char* mode) {
  std::wstring wide_mode(mode, mode + std::strlen(mode));
  return ::_wfopen(path.c_str(), wide_mode.c_str());
}

#else

int path_kind(const std::filesystem::path& path, PathKind& kind) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  kind = S_ISREG(info.st_mode)   ? PathKind::kRegularFile
         : S_ISDIR(info.st_mode) ? PathKind::kFolder
                                 : PathKind::kOther;
  return 0;
}

int open_for_reading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool reads_regular_file(int descriptor) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

int create_new_file(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int flush_to_disk(int descriptor) {
  return ::fsync(descriptor);
}

int make_private_folder(const std::filesystem::path& folder) {
  return ::mkdir(folder.c_str(), 0700);
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::optional<unsigned> regular_file_mode(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mode & 07777u;
}

int set_mode(int descriptor, unsigned mode) {
  return ::fchmod(descriptor, static_cast<mode_t>(mode));
}

bool process_has_ended(long process_id) {
  return ::kill(static_cast<pid_t>(process_id), 0) != 0 && errno == ESRCH;
}

void flush_folder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

void remove_file(const std::filesystem::path& path) {
  ::unlink(path.c_str());
}

std::FILE* open_stdio_file(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

#endif

}  // namespace hosts
