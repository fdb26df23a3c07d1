#include "services/widgets.h"

#include "display/draw.h"
#include "services/services.h"
#include "services/text.h"

namespace services {
namespace {

constexpr int kButtonHeight = 16;
constexpr int kSegmentWidth = 16;
constexpr std::uint16_t kPressedPause = 4;

}  // namespace

const Widget* widget_at(WidgetScreen screen, int px, int py) {
  for (const Widget& w : screen) {
    if (w.id == 0) continue;
    if (w.x <= px && px < w.x + w.shape->width && w.y <= py && py < w.y + kButtonHeight) {
      return &w;
    }
  }
  return nullptr;
}

void draw_widget_screen(Services& services, WidgetScreen screen) {
  services::HiddenPointer hidden(services.pointer);
  for (const Widget& w : screen) {
    display::draw_sprite(services.display, services.sheets.font, w.shape->body_sprite, w.x, w.y);
    if (w.text != nullptr) {
      draw_text(services, w.text, w.label_x, w.label_y);
    } else if (w.sprite != 0) {
      display::draw_sprite(services.display, services.sheets.font, w.sprite, w.label_x, w.label_y);
    }
  }
}

const Widget& widget_click_loop(Services& services, WidgetScreen screen) {
  for (;;) {
    if (services.pointer.poll_menu()) {
      // A held button is tested again at each poll, so sliding onto a button presses it.
      const Widget* hit = widget_at(screen, services.pointer.x(), services.pointer.y());
      if (hit != nullptr) {
        press_widget(services, *hit);
        return *hit;
      }
    }
    services.pointer.idle_after_poll(machine::Until::input());
  }
}

const Widget& run_widget_screen(Services& services, WidgetScreen screen) {
  draw_widget_screen(services, screen);
  return widget_click_loop(services, screen);
}

// Both looks are drawn transparently over the body; the label stays as it is.
void press_widget(Services& services, const Widget& widget) {
  const int segments = widget.shape->segments;
  services::HiddenPointer hidden(services.pointer);
  for (int k = 0; k < segments; ++k) {
    display::draw_sprite(services.display, services.sheets.font, kGlyphPressedSegment,
                         widget.x + kSegmentWidth * k, widget.y);
  }
  display::draw_sprite(services.display, services.sheets.font, kGlyphPressedRightEnd,
                       widget.x + kSegmentWidth * segments - 1, widget.y + 1);
}

void release_widget(Services& services, const Widget& widget) {
  const int segments = widget.shape->segments;
  services.pointer.wait_release();
  services::HiddenPointer hidden(services.pointer);
  display::draw_sprite(services.display, services.sheets.font, kGlyphRaisedLeftEnd, widget.x,
                       widget.y);
  for (int k = 1; k < segments; ++k) {
    display::draw_sprite(services.display, services.sheets.font, kGlyphRaisedSegment,
                         widget.x + kSegmentWidth * k, widget.y);
  }
  display::draw_sprite(services.display, services.sheets.font, kGlyphRaisedRightEnd,
                       widget.x + kSegmentWidth * segments - 1, widget.y + 1);
}

void release_widget_after_pause(Services& services, const Widget& widget) {
  services.timer.start_timeout(kPressedPause);
  services.timer.wait_timeout();
  release_widget(services, widget);
}

}  // namespace services
