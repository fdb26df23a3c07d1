#include "hosts/web/web_machine.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "hosts/common/bios_clock.h"
#include "hosts/common/view_geometry.h"
#include "play/shapes.h"
#include "play/touch_targets.h"

// The page's half, in web_library.js.
extern "C" {
void web_page_attach(hosts::web::WebMachine* host);
void web_page_detach();
// The one wait: resolves after that many milliseconds, or at the next input when asked. The
// only import in ASYNCIFY_IMPORTS of ours.
void web_wait(int milliseconds, int until_input);
// Ends a wait for input once the page's handler has returned.
void web_wake();
void web_show_frame(const std::uint32_t* rgba);
void web_flush_saves();
void web_game_ended(int status);
void web_report_error(const char* message);
// The speaker sounds again after a rest: the page renders sound again.
void web_audio_wanted();
}

namespace hosts::web {
namespace {

constexpr const char* kScreenElement = "#screen";
constexpr const char* kCanvasElement = "#canvas";
// The largest canvas the page asks for, well inside every browser's limit.
constexpr Size kMaxCanvas = {8192, 8192};
// The largest saved game the page's interface reads; a game's record is 6654 bytes.
constexpr std::size_t kMaxSaveRead = 65536;

std::uint64_t now_microseconds() {
  return static_cast<std::uint64_t>(std::llround(emscripten_get_now() * 1000.0));
}

// Renders that the speaker may be silent for before the page stops rendering: about a fifth of a
// second of 2048-sample buffers.
constexpr int kSilentRendersBeforeRest = 2;

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* host) {
  static_cast<WebMachine*>(host)->page_focus_lost();
  return EM_FALSE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* host) {
  static_cast<WebMachine*>(host)->page_layout_changed();
  return EM_FALSE;
}

EM_BOOL on_fullscreen_change(int, const EmscriptenFullscreenChangeEvent*, void* host) {
  static_cast<WebMachine*>(host)->page_layout_changed();
  return EM_FALSE;
}

EM_BOOL on_animation_frame(double, void* host) {
  static_cast<WebMachine*>(host)->page_animation_frame();
  return EM_FALSE;
}

void toggle_fullscreen() {
  EmscriptenFullscreenChangeEvent status{};
  emscripten_get_fullscreen_status(&status);
  if (status.isFullscreen != 0) {
    emscripten_exit_fullscreen();
  } else {
    // Allowed only while the page handles the player's input; deferred to the next key if not.
    emscripten_request_fullscreen(kScreenElement, EM_TRUE);
  }
}

}  // namespace

WebMachine::WebMachine(const HostOptions& options, HostFiles& files)
    : HostMachine(files, [this](const SpeakerEvent& event) { speaker_event(event); },
                  {std::cerr, options.program_name + ": "}),
      clock_(first_tick_at_or_after(local_time_of_day()) * machine::kPitClocksPerTick,
             now_microseconds(), 1'000'000),
      start_tick_(clock_.clocks_at(now_microseconds()) / machine::kPitClocksPerTick),
      rgba_pixels_(kFramePixels) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_blur_callback(window, this, EM_FALSE, &on_blur);
  emscripten_set_resize_callback(window, this, EM_FALSE, &on_resize);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                           &on_fullscreen_change);
  web_page_attach(this);
}

WebMachine::~WebMachine() {
  emscripten_html5_remove_all_event_listeners();
  web_page_detach();
}

std::uint64_t WebMachine::game_microseconds() const {
  return hidden_since_.value_or(now_microseconds()) - hidden_microseconds_;
}

std::uint64_t WebMachine::timer_clocks() const {
  return clock_.clocks_at(game_microseconds());
}

std::uint64_t WebMachine::ticks_since_start() const {
  return timer_clocks() / machine::kPitClocksPerTick - start_tick_;
}

void WebMachine::idle(machine::Until until) {
  request_present();
  bool moved = input_.move_by_sticks(ticks_since_start());
  if (!input_.handle_pending() && !moved) {
    // While hidden no tick comes: the page's showing again ends the wait, as input does.
    std::optional<std::uint64_t> clocks =
        hidden_since_ ? std::nullopt : clocks_until(timer_clocks(), until);
    // A stick held over moves the pointer at every tick.
    if (input_.sticks_deflected() && !hidden_since_) {
      std::uint64_t to_next_tick =
          machine::kPitClocksPerTick - timer_clocks() % machine::kPitClocksPerTick;
      clocks = std::min(clocks.value_or(to_next_tick), to_next_tick);
    }
    // One millisecond more than asked, so that the wait ends past the deadline's tick boundary;
    // with nothing to wait for but input, as long as the page's timer can count.
    if (!clocks) {
      wait(std::chrono::milliseconds(std::numeric_limits<int>::max()), true);
    } else if (*clocks > 0) {
      wait(duration_of_clocks(*clocks) + std::chrono::milliseconds(1), true);
    }
    input_.move_by_sticks(ticks_since_start());
    input_.handle_pending();
  }
  after_input();
}

void WebMachine::pause(std::chrono::microseconds length) {
  request_present();
  wait(length, false);
  while (input_.handle_pending()) {
  }
  after_input();
}

void WebMachine::wait(std::chrono::microseconds length, bool until_input) {
  auto milliseconds = (std::max<std::int64_t>(length.count(), 0) + 999) / 1000;
  web_wait(static_cast<int>(std::min<std::int64_t>(milliseconds, std::numeric_limits<int>::max())),
           until_input ? 1 : 0);
}

void WebMachine::after_input() {
  if (input_.take_fullscreen_toggle()) toggle_fullscreen();
}

bool WebMachine::mouse_reset() {
  input_.mouse_reset();
  return true;
}

machine::MouseMotion WebMachine::read_mouse_motion() {
  return input_.read_mouse_motion(ticks_since_start());
}

std::uint16_t WebMachine::mouse_buttons() {
  return input_.mouse_buttons(ticks_since_start());
}

void WebMachine::set_mouse_position(std::int16_t x2, std::int16_t y2) {
  input_.mouse_placed(clamped_half_pixel(x2, y2));
}

machine::KeyboardHandler* WebMachine::set_keyboard_handler(machine::KeyboardHandler* handler) {
  return input_.set_keyboard_handler(handler);
}

bool WebMachine::bios_key_available() {
  return input_.keyboard().bios_key_available();
}

std::uint16_t WebMachine::bios_read_key() {
  return input_.keyboard().bios_read_key();
}

machine::FileHandle WebMachine::create_file(machine::FileArea area, std::string_view name) {
  machine::FileHandle file = HostMachine::create_file(area, name);
  if (file != machine::kNoFile) saves_being_written_.insert(file);
  return file;
}

bool WebMachine::close_file(machine::FileHandle file) {
  bool closed = HostMachine::close_file(file);
  if (saves_being_written_.erase(file) > 0) web_flush_saves();
  return closed;
}

void WebMachine::set_frame_source(const machine::FrameSource* source) {
  frame_.set_source(source);
}

void WebMachine::show_fatal_error(const std::string& line) {
  web_report_error(line.c_str());
}

void WebMachine::request_present() {
  if (frame_requested_ || (!frame_.changed() && !layout_due_)) return;
  frame_requested_ = true;
  emscripten_request_animation_frame(&on_animation_frame, this);
}

void WebMachine::page_animation_frame() {
  frame_requested_ = false;
  bool redraw = false;
  if (layout_due_) {
    lay_out();
    layout_due_ = false;
    redraw = true;
  }
  if (!redraw && !frame_.changed()) return;
  FramePixels pixels = frame_.take();
  // ImageData's bytes are R, G, B, A: a little-endian 0xAABBGGRR.
  std::transform(pixels.begin(), pixels.end(), rgba_pixels_.begin(), [](std::uint32_t p) {
    return 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
  });
  web_show_frame(rgba_pixels_.data());
}

void WebMachine::lay_out() {
  double width = 0;
  double height = 0;
  emscripten_get_element_css_size(kScreenElement, &width, &height);
  Rect box =
      picture_rect({static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height))});
  emscripten_set_element_css_size(kCanvasElement, box.w, box.h);
  // Whole factors up to at least the device pixels of the box, with nearest-neighbour
  // sampling; the browser's smoothing down to the box then blurs each edge over one pixel.
  double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  Rect device = {0, 0, static_cast<int>(std::lround(box.w * ratio)),
                 static_cast<int>(std::lround(box.h * ratio))};
  Size factors = whole_scale_factors(device, kMaxCanvas);
  emscripten_set_canvas_element_size(kCanvasElement, machine::kScreenWidth * factors.w,
                                     machine::kScreenHeight * factors.h);
}

void WebMachine::page_pointer(double x, double y, double width, double height,
                              std::uint16_t buttons) {
  Rect picture = {0, 0, static_cast<int>(std::lround(width)),
                  static_cast<int>(std::lround(height))};
  WindowPoint point = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  input_.pointer({point, half_pixel_at(x, y, picture), buttons});
  web_wake();
}

bool WebMachine::page_key(const BrowserKey& key) {
  input_.key(web::page_key(key));
  web_wake();
  return page_keeps_key(key);
}

void WebMachine::page_pad_plugged(int pad) {
  input_.pad_plugged(pad);
}

void WebMachine::page_pad_button(int pad, int button, bool pressed) {
  if (button < 0 || button >= static_cast<int>(kPadButtonCount)) return;
  input_.pad_button(pad, static_cast<PadButton>(button), pressed);
  web_wake();
}

void WebMachine::page_pad_stick(int pad, double x, double y) {
  // A wait for input only must end to start the stick's ticks; after that they wake it.
  if (input_.pad_stick(pad, x, y)) web_wake();
}

void WebMachine::page_pad_gone(int pad) {
  input_.pad_gone(pad);
  web_wake();
}

bool WebMachine::page_touch(TouchEvent event, double x, double y, double width, double height,
                            double zoom, int shape) {
  if (width <= 0 || height <= 0) return touch_.release_due();
  GamePoint at = {x * machine::kScreenWidth / width, y * machine::kScreenHeight / height};
  switch (event) {
    case TouchEvent::kDown: {
      const play::Shape* board = shape >= 0 ? play::shape_entry(shape).board : nullptr;
      touch_.down(at, width * zoom / machine::kScreenWidth, board);
      break;
    }
    case TouchEvent::kMove:
      touch_.move(at);
      break;
    case TouchEvent::kHeld:
      touch_.held();
      break;
    case TouchEvent::kUp:
      touch_.up();
      break;
    case TouchEvent::kCancel:
      touch_.cancel();
      break;
    case TouchEvent::kRelease:
      touch_.release();
      break;
  }
  std::vector<MouseStep> steps = touch_.take_steps();
  if (steps.empty()) return touch_.release_due();
  Rect picture = {0, 0, static_cast<int>(std::lround(width)),
                  static_cast<int>(std::lround(height))};
  for (const MouseStep& step : steps) {
    OutputPoint point = output_point_at(step.position, picture);
    input_.pointer(
        {{static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))},
         step.position,
         step.buttons});
  }
  web_wake();
  return touch_.release_due();
}

void WebMachine::page_focus_lost() {
  input_.release_everything();
  web_wake();
}

void WebMachine::page_visibility_changed(bool hidden) {
  std::uint64_t now = now_microseconds();
  if (hidden && !hidden_since_) {
    hidden_since_ = now;
  } else if (!hidden && hidden_since_) {
    hidden_microseconds_ += now - *hidden_since_;
    hidden_since_.reset();
  }
  web_wake();
}

void WebMachine::page_layout_changed() {
  layout_due_ = true;
  request_present();
}

void WebMachine::page_audio_started(int sample_rate) {
  if (!synth_) synth_.emplace(sample_rate);
}

void WebMachine::speaker_event(const SpeakerEvent& event) {
  if (!synth_) return;
  if (!audio_resting_) {
    synth_->apply(event);
    return;
  }
  events_while_resting_.emplace_back(game_microseconds(), event);
  if (events_while_resting_.size() == 1) web_audio_wanted();
}

bool WebMachine::page_render_audio(std::span<float> out) {
  if (!synth_) {
    std::fill(out.begin(), out.end(), 0.0f);
    return true;
  }
  if (!events_while_resting_.empty()) {
    std::uint64_t first_sample = synth_->rendered();
    std::uint64_t first_time = events_while_resting_.front().first;
    for (const auto& [time, event] : events_while_resting_) {
      synth_->apply_at(event, first_sample + (time - first_time) *
                                                 static_cast<std::uint64_t>(synth_->sample_rate()) /
                                                 1'000'000);
    }
    events_while_resting_.clear();
    audio_resting_ = false;
    silent_renders_ = 0;
  }
  synth_->render(out);
  silent_renders_ = synth_->silent() ? silent_renders_ + 1 : 0;
  if (silent_renders_ >= kSilentRendersBeforeRest) audio_resting_ = true;
  return !audio_resting_;
}

const std::string& WebMachine::page_state_json() {
  state_json_ = inspector_ != nullptr ? inspector_->state_json(ticks_since_start()) : "null";
  return state_json_;
}

std::span<const std::uint8_t> WebMachine::page_record() const {
  return inspector_ != nullptr ? inspector_->record() : std::span<const std::uint8_t>();
}

bool WebMachine::page_put_save(std::string_view name, std::span<const std::uint8_t> bytes) {
  machine::FileHandle file = create_file(machine::FileArea::kSaves, name);
  if (file == machine::kNoFile) return false;
  bool wrote = write_file(file, bytes) == static_cast<int>(bytes.size());
  return close_file(file) && wrote;
}

const std::vector<std::uint8_t>* WebMachine::page_get_save(std::string_view name) {
  machine::FileHandle file = open_file(machine::FileArea::kSaves, name);
  if (file == machine::kNoFile) return nullptr;
  save_bytes_.resize(kMaxSaveRead);
  int read = read_file(file, save_bytes_);
  bool closed = close_file(file);
  if (read < 0 || !closed) return nullptr;
  save_bytes_.resize(static_cast<std::size_t>(read));
  return &save_bytes_;
}

const std::string& WebMachine::page_list_saves() {
  save_list_.clear();
  std::string name;
  for (bool found = find_first(machine::FileArea::kSaves, "*", name); found;
       found = find_next(name)) {
    save_list_ += name + "\n";
  }
  return save_list_;
}

const std::string& WebMachine::page_cell_targets(int shape, int cell) {
  cell_targets_ = "null";
  if (shape < 0 || shape >= static_cast<int>(play::kShapes.size())) return cell_targets_;
  const play::Shape& board = *play::shape_entry(shape).board;
  if (cell < 0 || cell >= board.cell_count()) return cell_targets_;
  auto point = [](double x, double y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
  };
  play::PointF middle = play::cell_middle(board, cell);
  cell_targets_ = "{\"middle\": " + point(middle.x, middle.y) + ", \"neighbours\": [";
  bool first = true;
  for (int neighbour : board.match_neighbours(cell)) {
    std::optional<play::Point> press = play::point_selecting(board, cell, neighbour);
    if (!press) continue;
    play::PointF other = play::cell_middle(board, neighbour);
    cell_targets_ += std::string(first ? "" : ", ") + "{\"cell\": " + std::to_string(neighbour) +
                     ", \"middle\": " + point(other.x, other.y) +
                     ", \"press\": " + point(press->x, press->y) + "}";
    first = false;
  }
  cell_targets_ += "]}";
  return cell_targets_;
}

void WebMachine::game_ended(int status) {
  web_game_ended(status);
}

}  // namespace hosts::web

// What the page's script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_host_pointer(hosts::web::WebMachine* host, double x, double y,
                                           double width, double height, int buttons) {
  host->page_pointer(x, y, width, height, static_cast<std::uint16_t>(buttons & 0x07));
}

// The page's gamepads (gamepad.js): `button` is a hosts::PadButton, the stick's axes run from -1
// to 1.
EMSCRIPTEN_KEEPALIVE void web_host_pad_plugged(hosts::web::WebMachine* host, int pad) {
  host->page_pad_plugged(pad);
}

EMSCRIPTEN_KEEPALIVE void web_host_pad_button(hosts::web::WebMachine* host, int pad, int button,
                                              int pressed) {
  host->page_pad_button(pad, button, pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void web_host_pad_stick(hosts::web::WebMachine* host, int pad, double x,
                                             double y) {
  host->page_pad_stick(pad, x, y);
}

EMSCRIPTEN_KEEPALIVE void web_host_pad_gone(hosts::web::WebMachine* host, int pad) {
  host->page_pad_gone(pad);
}

EMSCRIPTEN_KEEPALIVE void web_host_audio_started(hosts::web::WebMachine* host, int sample_rate) {
  host->page_audio_started(sample_rate);
}

// 0 once the speaker rests.
EMSCRIPTEN_KEEPALIVE int web_host_render_audio(hosts::web::WebMachine* host, float* out,
                                               int count) {
  return host->page_render_audio(
             std::span<float>(out, static_cast<std::size_t>(std::max(count, 0))))
             ? 1
             : 0;
}

// 1 when the page must send a release a moment later.
EMSCRIPTEN_KEEPALIVE int web_host_touch(hosts::web::WebMachine* host, int event, double x, double y,
                                        double width, double height, double zoom, int shape) {
  using Event = hosts::web::WebMachine::TouchEvent;
  if (event < static_cast<int>(Event::kDown) || event > static_cast<int>(Event::kRelease)) return 0;
  return host->page_touch(static_cast<Event>(event), x, y, width, height, zoom, shape) ? 1 : 0;
}

// Returns 1 when the page keeps the key from the browser.
EMSCRIPTEN_KEEPALIVE int web_host_key(hosts::web::WebMachine* host, const char* code,
                                      const char* key, int pressed, int flags) {
  hosts::web::BrowserKey browser_key;
  browser_key.code = code;
  browser_key.key = key;
  browser_key.pressed = pressed != 0;
  browser_key.repeat = (flags & 1) != 0;
  browser_key.alt = (flags & 2) != 0;
  browser_key.ctrl = (flags & 4) != 0;
  browser_key.meta = (flags & 8) != 0;
  return host->page_key(browser_key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_host_cell_targets(hosts::web::WebMachine* host, int shape,
                                                       int cell) {
  return host->page_cell_targets(shape, cell).c_str();
}

EMSCRIPTEN_KEEPALIVE void web_host_visibility(hosts::web::WebMachine* host, int hidden) {
  host->page_visibility_changed(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void web_host_layout_changed(hosts::web::WebMachine* host) {
  host->page_layout_changed();
}

EMSCRIPTEN_KEEPALIVE const char* web_host_state_json(hosts::web::WebMachine* host) {
  return host->page_state_json().c_str();
}

// The record's bytes; its length goes to *length.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_host_record(hosts::web::WebMachine* host,
                                                         int* length) {
  std::span<const std::uint8_t> record = host->page_record();
  *length = static_cast<int>(record.size());
  return record.data();
}

EMSCRIPTEN_KEEPALIVE int web_host_put_save(hosts::web::WebMachine* host, const char* name,
                                           const std::uint8_t* bytes, int length) {
  std::span<const std::uint8_t> data(bytes, static_cast<std::size_t>(std::max(length, 0)));
  return host->page_put_save(name, data) ? 1 : 0;
}

// The save's bytes, valid until the next call, or null; the length goes to *length.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_host_get_save(hosts::web::WebMachine* host,
                                                           const char* name, int* length) {
  const std::vector<std::uint8_t>* bytes = host->page_get_save(name);
  if (bytes == nullptr) return nullptr;
  *length = static_cast<int>(bytes->size());
  return bytes->data();
}

EMSCRIPTEN_KEEPALIVE const char* web_host_list_saves(hosts::web::WebMachine* host) {
  return host->page_list_saves().c_str();
}
}
