// The play screens, and the end screen after them, over a fake machine: input scripted step by step
// at each idle, and a display that records every sprite drawn.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "display/backend.h"
#include "display/ega/game_ega.h"
#include "display/sheet.h"
#include "harness/fake_machine.h"
#include "play/game_state.h"
#include "play/play.h"
#include "play/sound_option.h"
#include "services/services.h"
#include "shell/end_of_game.h"
#include "tests/recording_backend.h"

namespace play_test {

using testing_support::Drawn;
using testing_support::RecordingBackend;

// Input given one step at a time: each step waits at the idle calls until it is ready, then
// acts. A run that idles too long without finishing ends with QuitRequested.
class ScriptedMachine final : public testing_support::FakeMachine {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  std::deque<Step> steps;
  std::function<void()> on_idle;
  std::uint64_t idle_limit = 200000;

  void idle(machine::Until until) override {
    FakeMachine::idle(until);
    if (idle_calls > idle_limit) throw machine::QuitRequested();
    if (on_idle) on_idle();
    if (!steps.empty() && (!steps.front().ready || steps.front().ready())) {
      Step step = std::move(steps.front());
      steps.pop_front();
      step.act();
    }
  }
};

struct PlayRig {
  PlayRig() {
    services.pointer.start(true);
    services.pointer.show();
  }

  // Queues a motion that brings the pointer to (x, y) from where the last one left it.
  void move_to(int x, int y) {
    machine.motions.push_back(
        {static_cast<std::int16_t>(2 * (x - aim_x)), static_cast<std::int16_t>(2 * (y - aim_y))});
    aim_x = x;
    aim_y = y;
  }
  // A press at (x, y) once `ready` holds, released once `done` holds.
  void click(int x, int y, std::function<bool()> ready, std::function<bool()> done) {
    machine.steps.push_back({std::move(ready), [this, x, y] {
                               move_to(x, y);
                               machine.buttons = 1;
                             }});
    machine.steps.push_back({std::move(done), [this] { machine.buttons = 0; }});
  }
  // The game played until it is over, then its end screen: where control goes next.
  shell::Next new_game() {
    play::play_new_game(services, state, result);
    return shell::end_of_game(services, state, result);
  }
  shell::Next continue_game() {
    play::play_continue_game(services, state, result);
    return shell::end_of_game(services, state, result);
  }
  // Something done at an idle once `ready` holds.
  void then(std::function<bool()> ready, std::function<void()> act) {
    machine.steps.push_back({std::move(ready), std::move(act)});
  }
  // A press released as soon as a pass has seen it at (x, y): the poll that moves the pointer
  // idles once before it reads the button, so the release waits for a later idle.
  void click(int x, int y, std::function<bool()> ready = nullptr) {
    auto arrived = std::make_shared<std::uint64_t>(0);
    click(x, y, std::move(ready), [this, x, y, arrived] {
      if (services.pointer.x() != x || services.pointer.y() != y) return false;
      if (*arrived == 0) *arrived = machine.idle_calls;
      return machine.idle_calls > *arrived;
    });
  }

  ScriptedMachine machine;
  RecordingBackend display;
  display::Sheets sheets;
  play::GameState state;
  play::SoundOption sound_option{state};
  services::Services services{machine, display, sheets, sound_option};
  play::PlayShared result;
  int aim_x = 160;
  int aim_y = 100;
};

}  // namespace play_test
