#include "services/pointer.h"

#include <algorithm>

#include "display/draw.h"

namespace services {
namespace {

constexpr std::uint8_t kReleaseBit = 0x80;
constexpr std::uint8_t kSoundKey = 0x1F;
constexpr std::uint8_t kButtonKey = 0x4C;
constexpr std::uint8_t kButtonKeyAlternative = 0x61;
// Half pixels per poll: grows by 3 while a direction key is held, and stays at 81 once the
// next step would reach 80.
constexpr int kKeySpeedStep = 3;
constexpr int kKeySpeedLimit = 80;
constexpr int kMaxX2 = 639;
constexpr int kMaxY2 = 399;

struct KeyDirection {
  std::uint8_t code;
  std::uint8_t alternative;
  int dy;
  int dx;
};

constexpr KeyDirection kKeyDirections[] = {
    {0x47, 0x5B, -1, -1}, {0x48, 0x60, -1, 0}, {0x49, 0x65, -1, +1}, {0x4D, 0x66, 0, +1},
    {0x51, 0x67, +1, +1}, {0x50, 0x62, +1, 0}, {0x4F, 0x5D, +1, -1}, {0x4B, 0x5C, 0, -1},
};

const KeyDirection* direction_of(std::uint8_t code) {
  for (const KeyDirection& d : kKeyDirections) {
    if (d.code == code || d.alternative == code) return &d;
  }
  return nullptr;
}

}  // namespace

bool point_in_rect(std::uint16_t left, std::uint16_t top, std::uint16_t width, std::uint16_t height,
                   std::uint16_t px, std::uint16_t py) {
  return left <= px && px < left + width && top <= py && py < top + height;
}

Pointer::Pointer(machine::Machine& machine, display::Backend& display,
                 const display::SheetBuffer& side_panel, Timer& timer, SoundSwitch& sound_switch)
    : machine_(machine),
      display_(display),
      side_panel_(side_panel),
      timer_(timer),
      sound_switch_(sound_switch) {}

void Pointer::start(bool mouse_present) {
  mouse_present_ = mouse_present;
  mouse_x2_ = 320;
  mouse_y2_ = 200;
  pointer_x_ = 160;
  pointer_y_ = 100;
  hide_count_ = -1;
  pointer_offset_ = display::pointer_offset_for(pointer_x_, pointer_y_);
  last_scan_code_ = 0;
  key_speed_ = 0;
}

bool Pointer::poll_menu() {
  return poll(nullptr);
}

bool Pointer::poll_game(ClockTicker& clock) {
  return poll(&clock);
}

bool Pointer::poll(ClockTicker* clock) {
  last_poll_moved_ = false;
  int dx = 0;
  int dy = 0;
  if (mouse_present_) {
    machine::MouseMotion motion = machine_.read_mouse_motion();
    dx = motion.dx;
    dy = motion.dy;
  }
  bool keyboard_move = false;
  if (dx == 0 && dy == 0) {
    std::uint8_t code = last_scan_code_;
    // The code stays until its release arrives, so holding the key holds the button.
    if (code == kButtonKey || code == kButtonKeyAlternative) return true;
    if (const KeyDirection* direction = direction_of(code)) {
      // The code stays too: a held key moves the pointer again on every poll.
      int speed = key_speed_ + kKeySpeedStep;
      if (speed < kKeySpeedLimit) key_speed_ = speed;
      dx = speed * direction->dx;
      dy = speed * direction->dy;
      keyboard_move = true;
    } else if (code & kReleaseBit) {
      last_scan_code_ = 0;
      key_speed_ = 0;
    } else if (code == kSoundKey) {
      sound_switch_.toggle_sound();
      last_scan_code_ = 0;
    } else {
      last_scan_code_ = 0;
    }
  }
  last_poll_moved_ = dx != 0 || dy != 0;
  if (last_poll_moved_) {
    mouse_y2_ = std::clamp(mouse_y2_ + dy, 0, kMaxY2);
    mouse_x2_ = std::clamp(mouse_x2_ + dx, 0, kMaxX2);
    // The keys moved the pointer: the mouse's own cursor follows, so that the next motion of
    // the mouse starts where the pointer is.
    if (mouse_present_ && keyboard_move) {
      machine_.set_mouse_position(static_cast<std::int16_t>(mouse_x2_),
                                  static_cast<std::int16_t>(mouse_y2_));
    }
    const display::ProgramDescription& program = display_.program();
    pointer_x_ = std::min(mouse_x2_ / 2, program.pointer_max_x);
    pointer_y_ = std::min(mouse_y2_ / 2, program.pointer_max_y);
    pointer_offset_ = display::pointer_offset_for(pointer_x_, pointer_y_);
    // A hidden pointer only moves; show() draws it at its new place.
    if (shown()) {
      display_.restore_under_pointer();
      display_.save_under_pointer(pointer_offset_);
      display::draw_pointer_image(display_, side_panel_, pointer_x_, pointer_y_);
    }
    timer_.start_timeout(1);
    if (clock != nullptr) {
      timer_.wait_timeout_ticking(*clock);
    } else {
      timer_.wait_timeout();
    }
  }
  return mouse_present_ && machine_.mouse_buttons() != 0;
}

void Pointer::wait_release() {
  while (poll_menu()) idle_after_poll(machine::Until::input());
}

void Pointer::hide() {
  int was = hide_count_;
  --hide_count_;
  if (was >= 0) display_.restore_under_pointer();
}

void Pointer::show() {
  ++hide_count_;
  if (hide_count_ >= 0) {
    display_.save_under_pointer(pointer_offset_);
    display::draw_pointer_image(display_, side_panel_, pointer_x_, pointer_y_);
  }
}

void Pointer::hook_keyboard() {
  // A second hook would remember our own handler and unhook could never hand the keyboard back.
  if (hooked_) return;
  saved_handler_ = machine_.set_keyboard_handler(this);
  hooked_ = true;
}

void Pointer::unhook_keyboard() {
  if (!hooked_) return;
  machine_.set_keyboard_handler(saved_handler_);
  saved_handler_ = nullptr;
  hooked_ = false;
}

void Pointer::flush_keyboard() {
  while (machine_.bios_key_available()) machine_.bios_read_key();
}

std::uint16_t Pointer::wait_key() {
  flush_keyboard();
  while (!machine_.bios_key_available()) machine_.idle(machine::Until::input());
  return machine_.bios_read_key();
}

void Pointer::keyboard_interrupt(std::uint8_t scan_code) {
  last_scan_code_ = scan_code;
}

}  // namespace services
