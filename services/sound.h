// PC-speaker effects: three divisor tables stepped once per animation frame, and the bell.
// Every call does nothing while the sound is switched off.
#pragma once

#include <cstdint>
#include <span>

#include "machine/machine.h"

namespace services {

// Whether the sound is on: a bit of the game state, which sits above the services. The effects
// read it and the pointer's S key flips it.
class SoundSwitch {
 public:
  virtual bool sound_on() const = 0;
  virtual void toggle_sound() = 0;

 protected:
  ~SoundSwitch() = default;
};

class Sound {
 public:
  Sound(machine::Machine& machine, const SoundSwitch& sound_switch)
      : machine_(machine), sound_switch_(sound_switch) {}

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
  const SoundSwitch& sound_switch_;
  std::span<const std::uint16_t> table_;
  std::size_t note_ = 0;
};

}  // namespace services
