// The machine as a web page, on the browser's own interfaces through Emscripten's html5.h: a
// canvas for the screen, WebAudio for the speaker, the pointer and keyboard events of the page,
// performance.now() for the timer, and saved games in the browser's storage. The game's waits
// hand the turn back to the browser through Asyncify, inside idle() and pause() only
// (docs/web-host.md).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/common/host_files.h"
#include "hosts/common/host_machine.h"
#include "hosts/common/options.h"
#include "hosts/common/pit_clock.h"
#include "hosts/common/presented_frame.h"
#include "hosts/common/speaker_synth.h"
#include "hosts/web/browser_keys.h"
#include "hosts/web/page_input.h"
#include "hosts/web/touch_gestures.h"
#include "machine/machine.h"

namespace hosts::web {

class WebMachine final : public HostMachine {
 public:
  // Attaches to the page's canvas (#canvas inside #screen) and its events.
  WebMachine(const HostOptions& options, HostFiles& files);
  ~WebMachine() override;
  WebMachine(const WebMachine&) = delete;
  WebMachine& operator=(const WebMachine&) = delete;

  void idle(machine::Until until) override;
  void pause(std::chrono::microseconds length) override;

  bool mouse_reset() override;
  machine::MouseMotion read_mouse_motion() override;
  std::uint16_t mouse_buttons() override;
  void set_mouse_position(std::int16_t x2, std::int16_t y2) override;

  machine::KeyboardHandler* set_keyboard_handler(machine::KeyboardHandler* handler) override;
  bool bios_key_available() override;
  std::uint16_t bios_read_key() override;

  machine::FileHandle create_file(machine::FileArea area, std::string_view name) override;
  // A save that closes is written back to the browser's storage afterwards, without waiting.
  bool close_file(machine::FileHandle file) override;

  // The canvas shows the picture in every mode; the end of the program is told by game_ended.
  void set_video_mode(std::uint8_t) override {}
  void set_frame_source(const machine::FrameSource* source) override;
  void set_inspector(const machine::Inspector* inspector) override { inspector_ = inspector; }

  // The page's side: its listeners and callbacks call these between the game's turns, and they
  // only queue or read; the game itself goes on only when its wait ends.
  void page_pointer(double x, double y, double width, double height, std::uint16_t buttons);
  // A finger on the canvas at (x, y) of its `width` x `height` CSS pixels, which the screen may
  // show zoomed by `zoom`; `shape` is the board being played, or -1 off the play screen.
  // True when a click's button is down and the page must release it a moment later.
  enum class TouchEvent { kDown, kMove, kHeld, kUp, kCancel, kRelease };
  bool page_touch(TouchEvent event, double x, double y, double width, double height, double zoom,
                  int shape);
  // True when the page keeps the key from the browser.
  bool page_key(const BrowserKey& key);
  void page_pad_plugged(int pad);
  void page_pad_button(int pad, int button, bool pressed);
  void page_pad_stick(int pad, double x, double y);
  void page_pad_gone(int pad);
  void page_focus_lost();
  // While the page is hidden the game's clock stands still: it goes on where it was.
  void page_visibility_changed(bool hidden);
  void page_layout_changed();
  void page_animation_frame();
  void page_audio_started(int sample_rate);
  // False once the speaker has been silent a while: the page may then stop rendering until
  // web_audio_wanted() asks for it again, and the sounds made meanwhile are played from their
  // start, at their distances apart.
  bool page_render_audio(std::span<float> out);
  // The game's state as the script host's `state` writes it ("null" before the game reports).
  const std::string& page_state_json();
  std::span<const std::uint8_t> page_record() const;
  // Saved games through the same file calls the game makes, for the page's interface.
  bool page_put_save(std::string_view name, std::span<const std::uint8_t> bytes);
  // Null when it cannot be read; valid until the next call.
  const std::vector<std::uint8_t>* page_get_save(std::string_view name);
  // The names of the saved games, one a line.
  const std::string& page_list_saves();
  // Where a finger finds a cell of a board: its middle, and each neighbour's middle with the
  // pixel whose press swaps the two, as JSON ({"middle": [x, y], "neighbours": [{"cell": n,
  // "middle": [x, y], "press": [x, y]}, ...]}); "null" for no such cell.
  const std::string& page_cell_targets(int shape, int cell);

  // The program has ended with this status; the page says so.
  void game_ended(int status);

 private:
  std::uint64_t timer_clocks() const override;
  // Real time less the time the page has been hidden.
  std::uint64_t game_microseconds() const;
  void speaker_event(const SpeakerEvent& event);
  std::uint64_t ticks_since_start() const;
  // Gives the turn back to the browser for that long, or until the next input when asked.
  void wait(std::chrono::microseconds length, bool until_input);
  void after_input();
  void request_present();
  void lay_out();
  void show_fatal_error(const std::string& line) override;

  PitClock clock_;
  std::uint64_t start_tick_;
  PageInput input_;
  std::optional<SpeakerSynth> synth_;
  TouchGestures touch_;

  std::optional<std::uint64_t> hidden_since_;
  std::uint64_t hidden_microseconds_ = 0;

  // The page renders no sound while the speaker rests; what it plays meanwhile waits here with
  // its time, for the first render after.
  bool audio_resting_ = false;
  int silent_renders_ = 0;
  std::vector<std::pair<std::uint64_t, SpeakerEvent>> events_while_resting_;

  PresentedFrame frame_;
  const machine::Inspector* inspector_ = nullptr;
  std::vector<std::uint32_t> rgba_pixels_;
  bool frame_requested_ = false;
  bool layout_due_ = true;

  std::set<machine::FileHandle> saves_being_written_;
  std::string state_json_;
  std::string save_list_;
  std::string cell_targets_;
  std::vector<std::uint8_t> save_bytes_;
};

}  // namespace hosts::web
