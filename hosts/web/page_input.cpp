#include "hosts/web/page_input.h"

#include <utility>

namespace hosts::web {

void PageInput::pointer(PointerState state) {
  reported_pointer_ = state;
  queue_.emplace_back(state);
}

void PageInput::key(PageKey key) {
  int usage = key.event.usb_usage;
  if (usage > 0 && usage <= sdl::usb::kLast) reported_keys_down_[usage] = key.event.pressed;
  queue_.emplace_back(std::move(key));
}

void PageInput::release_everything() {
  for (int usage = 1; usage <= sdl::usb::kLast; ++usage) {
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

bool PageInput::handle(const PageKey& key) {
  const sdl::KeyEvent& event = key.event;
  if (event.usb_usage <= 0 || event.usb_usage > sdl::usb::kLast) return false;
  sdl::KeyOutcome outcome = keyboard_.key(event);
  if (outcome == sdl::KeyOutcome::kToggleFullscreen) fullscreen_toggle_ = true;
  if (!key.text.empty()) keyboard_.text(key.text);
  return outcome == sdl::KeyOutcome::kToHandler;
}

}  // namespace hosts::web
