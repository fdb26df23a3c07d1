#include "hosts/web/page_input.h"

#include <string>
#include <utility>

namespace hosts::web {

void PageInput::pointer(PointerState state) {
  reported_pointer_ = state;
  queue_.emplace_back(state);
}

void PageInput::key(PageKey key) {
  int usage = key.event.usb_usage;
  if (usage > 0 && usage <= usb::kLast) reported_keys_down_[usage] = key.event.pressed;
  queue_.emplace_back(std::move(key));
}

void PageInput::release_everything() {
  for (int usage = 1; usage <= usb::kLast; ++usage) {
    if (!reported_keys_down_[usage]) continue;
    PageKey release;
    release.event.usb_usage = usage;
    key(std::move(release));
  }
  if (reported_pointer_.buttons != 0) {
    pointer({reported_pointer_.point, reported_pointer_.position, 0});
  }
}

void PageInput::mouse_placed(HalfPixel position) {
  std::uint16_t buttons = mouse_.buttons();
  std::erase_if(queue_, [&buttons](const Event& event) {
    const auto* state = std::get_if<PointerState>(&event);
    if (state == nullptr) return false;
    bool motion_only = state->buttons == buttons;
    buttons = state->buttons;
    return motion_only;
  });
  mouse_.warped(position, reported_pointer_.point);
}

bool PageInput::handle_pending() {
  bool any = false;
  while (!queue_.empty()) {
    Event event = std::move(queue_.front());
    queue_.pop_front();
    any = true;
    if (std::visit([this](const auto& e) { return handle(e); }, event)) break;
  }
  return any;
}

bool PageInput::handle(const PointerState& state) {
  mouse_.cursor_at(state.point, state.position);
  return mouse_.set_buttons(state.buttons);
}

void PageInput::pad_button(int pad, PadButton button, bool pressed) {
  if (pads_.has(pad)) queue_.emplace_back(PadEvent{pad, button, pressed});
}

bool PageInput::pad_stick(int pad, double x, double y) {
  bool deflected = pads_.sticks_deflected();
  pads_.stick(pad, x, y);
  if (deflected || !pads_.sticks_deflected()) return false;
  // Pushed out of its rest, a stick moves the pointer from the next tick on.
  stick_tick_.reset();
  return true;
}

void PageInput::pad_gone(int pad) {
  if (!pads_.has(pad)) return;
  pads_.stick(pad, 0.0, 0.0);
  queue_.emplace_back(PadEvent{pad, std::nullopt, false});
}

bool PageInput::move_by_sticks(std::uint64_t tick) {
  std::uint64_t from = stick_tick_.value_or(tick);
  stick_tick_ = tick;
  if (!pads_.sticks_deflected() || tick <= from) return false;
  machine::MouseMotion motion = pads_.stick_motion(tick - from);
  HalfPixel at = mouse_.position();
  HalfPixel to = clamped_half_pixel(at.x + motion.dx, at.y + motion.dy);
  if (to == at) return false;
  // A page cannot move the cursor: the place it was last seen at stands for the new one.
  mouse_.moved_to(to, reported_pointer_.point);
  return true;
}

machine::KeyboardHandler* PageInput::set_keyboard_handler(machine::KeyboardHandler* handler) {
  keyboard_hooked_ = handler != nullptr;
  pads_.forget_letters();
  return keyboard_.set_handler(handler);
}

bool PageInput::handle(const PadEvent& event) {
  bool seen = false;
  for (const PadAction& action : pads_.actions_of(event, keyboard_hooked_)) {
    if (const auto* key = std::get_if<PadKey>(&action)) {
      PageKey typed;
      typed.event.usb_usage = key->usb_usage;
      typed.event.pressed = key->pressed;
      if (key->character != 0) typed.text = std::string(1, key->character);
      seen = type(typed) || seen;
    } else if (const auto* button = std::get_if<PadMouseButton>(&action)) {
      // The pad's button is the mouse's first.
      std::uint16_t buttons = mouse_.buttons();
      seen = mouse_.set_buttons(button->pressed ? static_cast<std::uint16_t>(buttons | 1)
                                                : static_cast<std::uint16_t>(buttons & ~1)) ||
             seen;
    } else {
      fullscreen_toggle_ = true;
    }
  }
  return seen;
}

bool PageInput::handle(const PageKey& key) {
  // The keyboard typed into the name: the pads' letters are no longer at its end.
  if (!keyboard_hooked_ && key.event.pressed) pads_.forget_letters();
  return type(key);
}

bool PageInput::type(const PageKey& key) {
  const KeyEvent& event = key.event;
  if (event.usb_usage <= 0 || event.usb_usage > usb::kLast) return false;
  KeyOutcome outcome = keyboard_.key(event);
  if (outcome == KeyOutcome::kToggleFullscreen) fullscreen_toggle_ = true;
  if (!key.text.empty()) keyboard_.text(key.text);
  return outcome == KeyOutcome::kToHandler;
}

}  // namespace hosts::web
