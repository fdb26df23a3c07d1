#include "hosts/sdl/input_queue.h"

#include <optional>
#include <utility>

namespace hosts::sdl {

void InputQueue::drop_motion() {
  std::erase_if(pending_, [](const Input& input) { return std::holds_alternative<Motion>(input); });
}

bool InputQueue::hand_over(ScriptRecorder* recorder) {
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
    MouseDriver& mouse = targets_.mouse;
    std::uint16_t buttons = button->pressed
                                ? static_cast<std::uint16_t>(mouse.buttons() | button->bit)
                                : static_cast<std::uint16_t>(mouse.buttons() & ~button->bit);
    if (!mouse.set_buttons(buttons)) return false;
    if (recorder != nullptr) recorder->buttons(buttons, std::nullopt);
    return true;
  }
  if (const auto* text = std::get_if<Text>(&input)) {
    return targets_.keyboard.text(text->utf8) == KeyOutcome::kToBios;
  }
  KeyOutcome outcome = targets_.keyboard.key(std::get<KeyEvent>(input));
  if (outcome == KeyOutcome::kToggleFullscreen) targets_.toggle_fullscreen();
  return outcome == KeyOutcome::kToHandler || outcome == KeyOutcome::kToBios;
}

void InputQueue::cursor_at(WindowPoint point) {
  targets_.mouse.cursor_at(point, targets_.half_pixel_at(point));
}

}  // namespace hosts::sdl
