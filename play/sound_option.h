// The sound bit of the options word as the services see it: the effects read it, the pointer's
// S key flips it.
#pragma once

#include "play/game_state.h"
#include "play/options.h"
#include "services/sound.h"

namespace play {

class SoundOption final : public services::SoundSwitch {
 public:
  explicit SoundOption(GameState& state) : state_(state) {}

  bool sound_on() const override { return state_.option(kOptSound); }
  void toggle_sound() override {
    state_.set_options(static_cast<std::uint16_t>(state_.options() ^ kOptSound));
  }

 private:
  GameState& state_;
};

}  // namespace play
