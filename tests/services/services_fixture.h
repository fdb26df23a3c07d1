// The services over a fake machine and a recording back-end, with the options word and a
// countdown clock that only counts its calls.
#pragma once

#include <cstdint>

#include "harness/fake_machine.h"
#include "services/services.h"
#include "tests/services/recording_backend.h"

namespace services_test {

class TestOptions final : public services::OptionsWord {
 public:
  std::uint16_t value = services::kOptionsAtStart;
  std::uint16_t options() const override { return value; }
  void set_options(std::uint16_t v) override { value = v; }
};

class CountingClock final : public services::ClockTicker {
 public:
  int calls = 0;
  void clock_tick() override { ++calls; }
};

template <typename Machine>
struct BasicRig {
  explicit BasicRig(const display::ProgramDescription& program = display::ega::kGameEga)
      : display(program) {}

  Machine machine;
  RecordingBackend display;
  display::Sheets sheets;
  TestOptions options;
  services::Services services{machine, display, sheets, options};
};

using ServicesRig = BasicRig<testing_support::FakeMachine>;

}  // namespace services_test
