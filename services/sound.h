// PC-speaker effects: three divisor tables stepped once per animation frame, and the bell.
// Every call does nothing while the sound option is off.
#pragma once

#include <cstdint>
#include <span>

#include "machine/machine.h"
#include "services/options.h"

namespace services {

class Sound {
 public:
  Sound(machine::Machine& machine, const OptionsWord& options)
      : machine_(machine), options_(options) {}

  void begin_sweep();
  void begin_whistle();
  void begin_siren();
  void step();
  void step_back();
  void end();
  void beep();
  // The countdown clock's tick: the speaker data bit pulsed twice with the timer gate closed.
  void tick_click();

 private:
  void begin(std::span<const std::uint16_t> table);
  void send_divisor();

  machine::Machine& machine_;
  const OptionsWord& options_;
  std::span<const std::uint16_t> table_;
  std::size_t note_ = 0;
};

}  // namespace services
