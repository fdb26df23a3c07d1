// Data-driven buttons: a screen is a list of widgets; pressing one hands its action back.
#pragma once

#include <cstdint>
#include <span>

namespace services {

struct Services;

struct ButtonShape {
  int body_sprite;  // in the font sheet
  int width;
  int segments;  // of 16 pixels
};

inline constexpr ButtonShape kButton16{63, 16, 1};
inline constexpr ButtonShape kButton32{64, 32, 2};
inline constexpr ButtonShape kButton48{65, 48, 3};
inline constexpr ButtonShape kButton64{66, 64, 4};
inline constexpr ButtonShape kButton128{67, 128, 8};

inline constexpr int kGlyphPressedSegment = 68;
inline constexpr int kGlyphPressedRightEnd = 69;
inline constexpr int kGlyphRaisedLeftEnd = 70;
inline constexpr int kGlyphRaisedSegment = 71;
inline constexpr int kGlyphRaisedRightEnd = 72;

struct Widget {
  // 0: not clickable (titles); otherwise the number the handler uses.
  std::uint8_t id = 0;
  int x = 0;
  int y = 0;
  const ButtonShape* shape = &kButton64;
  // Label: a text when `text` is set, else a font-sheet sprite when `sprite` is non-zero.
  int label_x = 0;
  int label_y = 0;
  const char* text = nullptr;
  int sprite = 0;
  // What pressing it does, in the caller's own numbering.
  int action = 0;
};

using WidgetScreen = std::span<const Widget>;

// The first clickable widget whose body holds (px, py), or nullptr.
const Widget* widget_at(WidgetScreen screen, int px, int py);

void draw_widget_screen(Services& services, WidgetScreen screen);
// Waits for a press on a clickable widget of `screen`, draws it pressed and returns it (the
// button may still be down).
const Widget& widget_click_loop(Services& services, WidgetScreen screen);
const Widget& run_widget_screen(Services& services, WidgetScreen screen);
void press_widget(Services& services, const Widget& widget);
// Waits for the button to come up, then draws the raised look.
void release_widget(Services& services, const Widget& widget);
void release_widget_after_pause(Services& services, const Widget& widget);

}  // namespace services
