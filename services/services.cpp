#include "services/services.h"

#include "display/draw.h"

namespace services {
namespace {

constexpr std::uint16_t kFramePause = 2;

}  // namespace

void animate_three_frames(Services& services, ClockTicker& clock, int first, int x, int y) {
  services.pointer.hide();
  for (int frame = 1; frame <= 3; ++frame) {
    services.timer.start_timeout(kFramePause);
    display::draw_sprite(services.display, services.sheets.side_panel, first + frame, x, y);
    if (frame < 3) services.timer.wait_timeout_ticking(clock);
  }
}

void clear_screen(Services& services) {
  services::HiddenPointer hidden(services.pointer);
  services.display.clear_screen();
}

void fill_screen(Services& services) {
  services::HiddenPointer hidden(services.pointer);
  services.display.fill_screen();
}

void blank_screen(Services& services) {
  clear_screen(services);
  services.display.black_out();
}

}  // namespace services
