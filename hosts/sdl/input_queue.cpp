/*
 * Takes queued input off the front in arrival order and passes each entry to the mouse, keyboard
 * or pad target until one of them reports something the program must see. Whatever is behind that
 * entry stays queued for the next hand-over. Pointer positions are applied on the way, and button
 * changes reach the recorder as well as the mouse driver.
 */
#include "hosts/sdl/input_queue.h"

#include <optional>
#include <utility>

namespace hosts::sdl {

void InputQueue::drop_motion() {
  // A queued button keeps its own point, so it still places the cursor when it is handed over.
  std::erase_if(pending_, [](const Input& input) { return std::holds_alternative<Motion>(input); });
}

bool InputQueue::hand_over(ScriptRecorder* recorder) {
  // Motion does not stop the loop, so a run of it merges into one change, found by comparing the
  // positions.
  HalfPixel before = targets_.mouse.position();
  bool seen = false;
  while (!pending_.empty()) {
    Input input = std::move(pending_.front());
    pending_.pop_front();
    if (hand_over(input, recorder)) {
      seen = true;
      break;
    }
  }
  return seen || !(targets_.mouse.position() == before);
}

bool InputQueue::hand_over(const Input& input, ScriptRecorder* recorder) {
  if (const auto* motion = std::get_if<Motion>(&input)) {
    cursor_at(motion->point);
    return false;
  }
  if (const auto* button = std::get_if<Button>(&input)) {
    cursor_at(button->point);
    if (button->bit == 0) return false;
    std::uint16_t buttons = targets_.mouse.buttons();
    // With buttons at 1, pressing bit 2 gives 3; releasing bit 1 then leaves 2.
    return set_buttons(button->pressed ? static_cast<std::uint16_t>(buttons | button->bit)
                                       : static_cast<std::uint16_t>(buttons & ~button->bit),
                       recorder);
  }
  if (const auto* pad = std::get_if<PadEvent>(&input)) return targets_.hand_over_pad(*pad);
  bool typed = false;
  if (const auto* text = std::get_if<Text>(&input)) {
    typed = targets_.keyboard.text(text->utf8) == KeyOutcome::kToBios;
  } else {
    typed = hand_over_key(std::get<KeyEvent>(input));
  }
  // Told here and not in hand_over_key(), which the pads' keys enter directly: those must not
  // count as the keyboard's typing.
  if (typed) targets_.typed();
  return typed;
}

bool InputQueue::hand_over_key(const KeyEvent& key) {
  KeyOutcome outcome = targets_.keyboard.key(key);
  if (outcome == KeyOutcome::kToggleFullscreen) targets_.toggle_fullscreen();
  return outcome == KeyOutcome::kToHandler || outcome == KeyOutcome::kToBios;
}

bool InputQueue::set_buttons(std::uint16_t buttons, ScriptRecorder* recorder) {
  if (!targets_.mouse.set_buttons(buttons)) return false;
  if (recorder != nullptr) recorder->buttons(buttons, std::nullopt);
  return true;
}

void InputQueue::cursor_at(WindowPoint point) {
  targets_.mouse.cursor_at(point, targets_.half_pixel_at(point));
}

}  // namespace hosts::sdl
