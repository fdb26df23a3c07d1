// The play screens over a fake machine: input scripted step by step at each idle, and a display
// that remembers every sprite drawn.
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

namespace play_test {

struct Drawn {
  const display::SheetBuffer* sheet;
  int sprite;
  int x;
  int y;
  bool mirrored;
};

class DrawLog final : public display::Backend {
 public:
  std::vector<Drawn> drawn;
  std::uint64_t generation = 0;
  display::ProgramDescription description = display::ega::kGameEga;

  const display::ProgramDescription& program() const override { return description; }
  void video_init(char) override {}
  void video_reset() override {}
  void blit(const display::BlitRequest& r) override {
    drawn.push_back({r.sheet, r.sprite, r.x, r.y, r.mirrored != 0});
    ++generation;
  }
  void clear_screen() override {}
  void fill_screen() override {}
  void set_palette(display::ColourSet) override {}
  void black_out() override {}
  void save_under_pointer(std::uint16_t) override {}
  void restore_under_pointer() override {}
  void show_title_picture(display::TitlePicture, const display::SheetBuffer&) override {}
  std::uint64_t frame_generation() const override { return generation; }
  void render_frame(
      std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight>) const override {}

  // Every sprite of `sheet` drawn with its top-left corner at (x, y), in order.
  std::vector<int> sprites_at(const display::SheetBuffer& sheet, int x, int y,
                              std::size_t from = 0) const {
    std::vector<int> out;
    for (std::size_t i = from; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      if (d.sheet == &sheet && d.x == x && d.y == y) out.push_back(d.sprite);
    }
    return out;
  }
  int last_at(const display::SheetBuffer& sheet, int x, int y) const {
    std::vector<int> all = sprites_at(sheet, x, y);
    return all.empty() ? -1 : all.back();
  }
};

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
  DrawLog display;
  display::Sheets sheets;
  play::GameState state;
  play::SoundOption sound_option{state};
  services::Services services{machine, display, sheets, sound_option};
  play::PlayShared result;
  int aim_x = 160;
  int aim_y = 100;
};

}  // namespace play_test
