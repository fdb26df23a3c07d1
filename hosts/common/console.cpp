#include "hosts/common/console.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace hosts {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  int length =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
  return text;
}

// A file or a pipe has a reader whatever became of the console.
bool goes_to_a_reader(DWORD handle_id) {
  DWORD type = ::GetFileType(::GetStdHandle(handle_id));
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

}  // namespace

bool release_unshared_console() {
  // The console's processes: this one alone when Windows made the console for it, more when a
  // shell shares its own; none without a console.
  DWORD processes[2];
  DWORD sharing = ::GetConsoleProcessList(processes, 2);
  if (sharing > 1) return false;
  if (sharing == 1) ::FreeConsole();
  return !goes_to_a_reader(STD_OUTPUT_HANDLE) || !goes_to_a_reader(STD_ERROR_HANDLE);
}

void tell_player(std::FILE* stream, bool in_message_box, const std::string& title,
                 const std::string& text) {
  if (!in_message_box ||
      goes_to_a_reader(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    std::fputs(text.c_str(), stream);
    return;
  }
  UINT icon = stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION;
  ::MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), MB_OK | icon);
}

#else

bool release_unshared_console() {
  return false;
}

void tell_player(std::FILE* stream, bool, const std::string&, const std::string& text) {
  std::fputs(text.c_str(), stream);
}

#endif

}  // namespace hosts
