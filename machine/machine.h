// The machine interface: everything the game needs from the PC it was written for (BIOS timer and
// keyboard, mouse driver, DOS files, speaker ports, video mode). Nothing above this layer talks to
// the operating system; the hosts in hosts/ implement it.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace machine {

// The timer input clock. The BIOS tick is 65536 input clocks (about 54.925 ms, 18.2 Hz).
inline constexpr std::uint32_t kPitHz = 1193182;
inline constexpr std::uint32_t kPitClocksPerTick = 65536;
// The BIOS tick count wraps to 0 at midnight after this many ticks.
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

struct TimeOfDay {
  std::uint8_t hours = 0;
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
};

// What a waiting loop waits for besides input: nothing more, or the BIOS tick count reaching the
// next tick at which the loop has work of its own (a timeout's end, the clock's next second).
// Until then its turns without input change nothing, so a host may let that time pass at once
// or sleep through it.
struct Until {
  // A tick count below kTicksPerDay; none when the loop waits for input only.
  std::optional<std::uint32_t> deadline;

  static constexpr Until input() { return {}; }
  static constexpr Until tick(std::uint32_t tick_count) { return {tick_count % kTicksPerDay}; }

  // Ticks from the tick count `now` to the deadline, across midnight; 0 once it is reached. A
  // deadline more than half a day ahead is one that has passed: the game's are far nearer.
  constexpr std::optional<std::uint32_t> ticks_left(std::uint32_t now) const {
    if (!deadline) return std::nullopt;
    std::uint32_t ahead = (*deadline + kTicksPerDay - now % kTicksPerDay) % kTicksPerDay;
    return ahead > kTicksPerDay / 2 ? 0 : ahead;
  }

  // The sooner of the two, seen from the tick count `now`.
  static constexpr Until sooner(const Until& a, const Until& b, std::uint32_t now) {
    if (!a.deadline) return b;
    if (!b.deadline) return a;
    return *a.ticks_left(now) <= *b.ticks_left(now) ? a : b;
  }

  friend constexpr bool operator==(const Until&, const Until&) = default;
};

// Signed mickeys since the last read; the game takes one mickey as half a pixel.
struct MouseMotion {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
};

// Where a file lives: artwork is looked up beside the program, saved games in the save folder.
enum class FileArea { kArtwork, kSaves };

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

// The two disk errors the game reports itself; their values are the DOS device error codes.
enum class CriticalError : std::uint8_t { kWriteProtected = 0, kDriveNotReady = 2 };

// Thrown by a host from any machine call when the program must end now: the window was closed,
// or the script ran out. The entry catches it; nothing else should.
class QuitRequested : public std::exception {
 public:
  const char* what() const noexcept override { return "quit requested"; }
};

// The game's keyboard interrupt handler: called with each raw set-1 scan code (make, break or
// prefix byte) while it is installed.
class KeyboardHandler {
 public:
  virtual void keyboard_interrupt(std::uint8_t scan_code) = 0;

 protected:
  ~KeyboardHandler() = default;
};

// The game's critical-error handler: called from inside a failing file call; the call then fails.
class CriticalErrorHandler {
 public:
  virtual void critical_error(CriticalError error) = 0;

 protected:
  ~CriticalErrorHandler() = default;
};

// The display back-end hands finished pictures to the host through this.
class FrameSource {
 public:
  // Changes whenever anything visible changed (pixels or colours).
  virtual std::uint64_t frame_generation() const = 0;
  // The screen as the player sees it, one 0x00RRGGBB value per pixel, rows from the top.
  virtual void render_frame(std::span<std::uint32_t, kScreenWidth * kScreenHeight> out) const = 0;

 protected:
  ~FrameSource() = default;
};

// What the game reports of itself to the script host's state and record outputs.
class Inspector {
 public:
  // A JSON object; the host adds nothing to it.
  virtual std::string state_json(std::uint64_t ticks_since_start) const = 0;
  // The game state record exactly as a saved game holds it.
  virtual std::span<const std::uint8_t> record() const = 0;

 protected:
  ~Inspector() = default;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // --- BIOS timer and DOS clock
  // Ticks since midnight (32 bits; only the low word is used for timeouts).
  virtual std::uint32_t tick_count() = 0;
  virtual TimeOfDay time_of_day() = 0;

  // Blocks until the next input event or until the tick count reaches `until`'s deadline,
  // whichever comes first, presenting the frame first if anything was drawn. Every waiting loop
  // of the game calls this, with the next tick it has work at, or for input only.
  virtual void idle(Until until) = 0;
  // A short pause of fixed real length for effects whose pace was set by the processor speed.
  virtual void pause(std::chrono::microseconds length) = 0;

  // --- mouse driver
  virtual bool mouse_reset() = 0;
  virtual MouseMotion read_mouse_motion() = 0;
  // Bit 0 left, bit 1 right, bit 2 middle.
  virtual std::uint16_t mouse_buttons() = 0;
  // The driver's set-position call, in half pixels (0..639, 0..399): the game's pointer was
  // moved without the mouse, and the mouse's own place (a desktop's cursor) follows it there.
  // Motion not yet read is left as it is.
  virtual void set_mouse_position(std::int16_t x2, std::int16_t y2) = 0;

  // --- keyboard
  // Installs a handler (the interrupt vector) and returns the previous one; nullptr is the
  // system's own handler, which fills the BIOS keystroke buffer.
  virtual KeyboardHandler* set_keyboard_handler(KeyboardHandler* handler) = 0;
  // BIOS keystroke buffer: scan code in the high byte, character in the low byte; 0 when empty.
  virtual bool bios_key_available() = 0;
  virtual std::uint16_t bios_read_key() = 0;

  // --- I/O ports: 42h and 43h (timer channel 2), 61h (speaker gate bit 0, data bit 1)
  virtual std::uint8_t read_port(std::uint16_t port) = 0;
  virtual void write_port(std::uint16_t port, std::uint8_t value) = 0;
  // The bell character written to the console.
  virtual void console_bell() = 0;

  // --- DOS files (names are plain file names, never paths)
  virtual FileHandle open_file(FileArea area, std::string_view name) = 0;
  virtual FileHandle create_file(FileArea area, std::string_view name) = 0;
  // Bytes transferred, or -1 on an error.
  virtual int read_file(FileHandle file, std::span<std::uint8_t> into) = 0;
  virtual int write_file(FileHandle file, std::span<const std::uint8_t> from) = 0;
  virtual bool close_file(FileHandle file) = 0;
  // Directory scan of the area for names matching a DOS wildcard pattern such as "*.mem".
  virtual bool find_first(FileArea area, std::string_view pattern, std::string& name) = 0;
  virtual bool find_next(std::string& name) = 0;
  virtual CriticalErrorHandler* set_critical_error_handler(CriticalErrorHandler* handler) = 0;

  // --- video
  // BIOS mode set: 0Dh and 04h are the game's graphics modes, 03h the text mode left at the end.
  virtual void set_video_mode(std::uint8_t mode) = 0;
  virtual void set_frame_source(const FrameSource* source) = 0;
  virtual void set_inspector(const Inspector* inspector) = 0;

  // A file the program cannot run without is missing, unreadable or too large; the host tells
  // the player which file and where it looked. The program then ends with a failure status.
  virtual void report_fatal_file_error(FileArea area, std::string_view name,
                                       std::string_view problem) = 0;
};

}  // namespace machine
