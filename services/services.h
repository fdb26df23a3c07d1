// Everything the services hold, built once by the entry and passed down by reference.
#pragma once

#include "display/backend.h"
#include "display/sheet.h"
#include "machine/machine.h"
#include "services/files.h"
#include "services/pointer.h"
#include "services/sound.h"
#include "services/timer.h"
#include "services/widgets.h"

namespace services {

struct Services {
  Services(machine::Machine& m, display::Backend& d, display::Sheets& s, SoundSwitch& sound_switch)
      : machine(m),
        display(d),
        sheets(s),
        timer(m),
        pointer(m, d, s.side_panel, timer, sound_switch),
        sound(m, sound_switch),
        files(m) {}

  machine::Machine& machine;
  display::Backend& display;
  display::Sheets& sheets;
  Timer timer;
  Pointer pointer;
  Sound sound;
  Files files;
  // The screen now running, in snake_case ("main_menu", "playing", ...), for inspection.
  const char* screen_name = "start_up";
};

// Draws des3 sprites first + 1 .. first + 3 at (x, y), two ticks apart, with the clock running.
// Returns with the pointer hidden; the caller shows it.
void animate_three_frames(Services& services, ClockTicker& clock, int first, int x, int y);

// Screen-wide drawing that brackets itself with the pointer's hide and show.
void clear_screen(Services& services);
void fill_screen(Services& services);
// clear_screen, then every colour black until the next set_palette.
void blank_screen(Services& services);

}  // namespace services
