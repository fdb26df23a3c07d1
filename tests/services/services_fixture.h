// The services over a fake machine and a recording back-end, with a plain sound switch and a
// countdown clock that only counts its calls.
#pragma once

#include <cstdint>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "harness/fake_machine.h"
#include "services/services.h"
#include "tests/recording_backend.h"

namespace services_test {

using display::cga::kGameCga;
using testing_support::RecordingBackend;

class TestSoundSwitch final : public services::SoundSwitch {
 public:
  bool on = true;
  bool sound_on() const override { return on; }
  void toggle_sound() override { on = !on; }
};

class CountingClock final : public services::ClockTicker {
 public:
  int calls = 0;
  // The clock's next change as a timed wait should pass it on; input only when unset.
  machine::Until change;
  void clock_tick() override { ++calls; }
  machine::Until next_change() override { return change; }
};

template <typename Machine>
struct BasicRig {
  explicit BasicRig(const display::ProgramDescription& program = display::ega::kGameEga)
      : display(program) {}

  Machine machine;
  RecordingBackend display;
  display::Sheets sheets;
  TestSoundSwitch sound_switch;
  services::Services services{machine, display, sheets, sound_switch};
};

using ServicesRig = BasicRig<testing_support::FakeMachine>;

}  // namespace services_test
