// The software pointer, driven by the mouse driver's motion counters or the numeric keypad, with
// its hide/show nesting; and the game's own keyboard handler.
#pragma once

#include <cstdint>

#include "display/backend.h"
#include "machine/machine.h"
#include "services/sound.h"
#include "services/timer.h"

namespace services {

// left <= px < left + width and top <= py < top + height, all unsigned 16-bit.
bool point_in_rect(std::uint16_t left, std::uint16_t top, std::uint16_t width, std::uint16_t height,
                   std::uint16_t px, std::uint16_t py);

class Pointer : public machine::KeyboardHandler {
 public:
  Pointer(machine::Machine& machine, display::Backend& display,
          const display::SheetBuffer& side_panel, Timer& timer, SoundSwitch& sound_switch);

  // Start-up, with the mouse driver's answer to its reset: every start value (pointer at the
  // screen centre, hidden).
  void start(bool mouse_present);

  // One poll; true when the button is down. Only while the pointer is shown.
  bool poll_menu();
  bool poll_game(ClockTicker& clock);
  // The wait of a polling loop's pass: idles until `until` unless the last poll moved the
  // pointer, which has already waited its tick.
  void idle_after_poll(machine::Until until) {
    if (!last_poll_moved_) machine_.idle(until);
  }
  // Polls (menu style) until the button is up.
  void wait_release();

  void hide();
  void show();

  void hook_keyboard();
  void unhook_keyboard();
  bool keyboard_hooked() const { return hooked_; }
  // Need the system's keyboard handler: call them unhooked.
  void flush_keyboard();
  std::uint16_t wait_key();

  void keyboard_interrupt(std::uint8_t scan_code) override;

  int x() const { return pointer_x_; }
  int y() const { return pointer_y_; }
  bool shown() const { return hide_count_ >= 0; }
  int hide_count() const { return hide_count_; }
  int key_speed() const { return key_speed_; }
  bool mouse_present() const { return mouse_present_; }
  std::uint8_t last_scan_code() const { return last_scan_code_; }

 private:
  bool poll(ClockTicker* clock);

  machine::Machine& machine_;
  display::Backend& display_;
  const display::SheetBuffer& side_panel_;
  Timer& timer_;
  SoundSwitch& sound_switch_;
  machine::KeyboardHandler* saved_handler_ = nullptr;
  bool hooked_ = false;
  bool mouse_present_ = false;
  int mouse_x2_ = 320;
  int mouse_y2_ = 200;
  int pointer_x_ = 160;
  int pointer_y_ = 100;
  int hide_count_ = -1;
  std::uint16_t pointer_offset_ = 4020;
  std::uint8_t last_scan_code_ = 0;
  int key_speed_ = 0;
  bool last_poll_moved_ = false;
};

// Keeps the pointer hidden for the life of the guard, so that drawing under it cannot be left
// without showing it again.
class HiddenPointer {
 public:
  explicit HiddenPointer(Pointer& pointer) : pointer_(pointer) { pointer_.hide(); }
  ~HiddenPointer() { pointer_.show(); }
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;

 private:
  Pointer& pointer_;
};

}  // namespace services
