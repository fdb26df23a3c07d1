// What the window sent that the program has not been handed yet. The host queues each event as
// it comes and hands the queue over at the program's waits, one event the program must see at a
// time (a button, a key for its handler), so that every read of the program can be recorded
// and replayed poll for poll.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <variant>

#include "hosts/common/gamepad.h"
#include "hosts/common/keyboard_input.h"
#include "hosts/common/mouse_driver.h"
#include "hosts/common/script_recorder.h"

namespace hosts::sdl {

class InputQueue {
 public:
  struct Motion {
    WindowPoint point;
  };
  struct Button {
    WindowPoint point;
    std::uint16_t bit = 0;  // 0: a button the game has no bit for
    bool pressed = false;
  };
  struct Text {
    std::string utf8;
  };
  using Input = std::variant<Motion, Button, KeyEvent, Text, PadEvent>;

  // What the hand-over reaches: the drivers the program reads, where a window point is in the
  // game's half pixels under the window's present layout, the window's fullscreen switch, the
  // pads' hand-over (true when the program must see it), and what hears that the keyboard
  // typed.
  struct Targets {
    MouseDriver& mouse;
    KeyboardInput& keyboard;
    std::function<HalfPixel(WindowPoint)> half_pixel_at;
    std::function<void()> toggle_fullscreen;
    std::function<bool(const PadEvent&)> hand_over_pad;
    std::function<void()> typed;
  };

  explicit InputQueue(Targets targets) : targets_(std::move(targets)) {}

  void push(Input input) { pending_.push_back(std::move(input)); }
  // Motion still queued is from before the pointer was put elsewhere and would pull it back.
  void drop_motion();
  // Hands the program the waiting input up to the first event it must see before the next;
  // true when anything it can see changed. The buttons it is handed go into the recording.
  bool hand_over(ScriptRecorder* recorder);

  // One key to the keyboard, as the window's keys and the pads' go: true when the program must
  // see it.
  bool hand_over_key(const KeyEvent& key);
  // The mouse's buttons are now `buttons`, said in the recording; false when that is no change.
  bool set_buttons(std::uint16_t buttons, ScriptRecorder* recorder);

 private:
  // True when the program must see this input before the next is handed over.
  bool hand_over(const Input& input, ScriptRecorder* recorder);
  void cursor_at(WindowPoint point);

  Targets targets_;
  std::deque<Input> pending_;
};

}  // namespace hosts::sdl
