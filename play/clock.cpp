#include "play/clock.h"

#include <array>

#include "display/draw.h"
#include "machine/bios_clock.h"
#include "play/options.h"
#include "play/panel_sprites.h"

namespace play {
namespace {

constexpr int kPanelX = 208;
constexpr int kPanelY = 73;
constexpr int kLabelX = 216;
constexpr std::array<int, 2> kSeparatorX{253, 282};
constexpr int kDigitY = 77;

// By ClockDigit, lowest first; the tens of hours (always 0) sit left of the hours.
constexpr std::array<int, 5> kDigitX{300, 292, 271, 263, 242};
constexpr int kHoursTensX = 234;

}  // namespace

void Clock::draw_panel() {
  services::Services& s = services_;
  {
    services::HiddenPointer hidden(s.pointer);
    if (!state_.option(kOptClock)) {
      display::draw_sprite(s.display, s.sheets.side_panel, panel::kPlateSprites.plain, kPanelX,
                           kPanelY);
    } else {
      skip_next_second_ = true;
      display::draw_sprite(s.display, s.sheets.side_panel, panel::kPlateSprites.display, kPanelX,
                           kPanelY);
      display::draw_sprite(s.display, s.sheets.side_panel, panel::kPlateSprites.clock_label,
                           kLabelX, kDigitY);
      for (int x : kSeparatorX) {
        display::draw_sprite(s.display, s.sheets.side_panel, panel::kPlateSprites.clock_separator,
                             x, kDigitY);
      }
      state_.set_clock_last_second(s.machine.time_of_day().seconds);
      int hours_tens = state_.clock().hours_tens;
      if (hours_tens <= 9) {
        display::draw_sprite(s.display, s.sheets.side_panel,
                             panel::display_digit_sprite(hours_tens), kHoursTensX, kDigitY);
      }
      draw_digits(ClockDigit::kHours);
    }
  }
  if (state_.option(kOptTimeUp)) s.sound.beep();
}

void Clock::clock_tick() {
  if (!state_.option(kOptClock)) return;
  services::Services& s = services_;
  std::uint8_t second = s.machine.time_of_day().seconds;
  if (second == state_.clock_last_second()) return;
  state_.set_clock_last_second(second);
  if (skip_next_second_) {
    skip_next_second_ = false;
    return;
  }
  // A game whose clock ran out can still be played on (after "back" from its verdict, or once
  // loaded again); its clock stays past zero instead of counting down through 254 hours.
  if (clock_past_zero(state_)) return;
  {
    services::HiddenPointer hidden(s.pointer);
    // At zero the clock stands and beeps once a second until the play loop ends the game.
    if (!state_.option(kOptTimeUp)) {
      draw_digits(count_down_second(state_));
      s.sound.tick_click();
    }
  }
  if (state_.option(kOptTimeUp)) s.sound.beep();
}

machine::Until Clock::next_change() {
  if (!state_.option(kOptClock)) return machine::Until::input();
  machine::Machine& m = services_.machine;
  std::uint32_t now = m.tick_count();
  if (m.time_of_day().seconds != state_.clock_last_second()) return machine::Until::tick(now);
  return machine::Until::tick(machine::tick_of_next_second(now));
}

void Clock::draw_digits(ClockDigit highest) {
  ClockDigits d = state_.clock();
  const std::array<int, 5> digits{d.seconds_units, d.seconds_tens, d.minutes_units, d.minutes_tens,
                                  d.hours};
  for (int i = static_cast<int>(highest); i >= 0; --i) {
    int digit = digits[static_cast<std::size_t>(i)];
    // Past zero the hours read 255, which has no digit sprite.
    if (digit > 9) continue;
    display::draw_sprite(services_.display, services_.sheets.side_panel,
                         panel::display_digit_sprite(digit), kDigitX[static_cast<std::size_t>(i)],
                         kDigitY);
  }
}

}  // namespace play
