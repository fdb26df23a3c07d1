// A scriptable machine for unit tests and benchmarks: a virtual tick clock that idle() advances
// by one tick whatever the caller waits for (each wait's deadline is kept), queued mouse motion,
// buttons and scan codes, files in memory and a log of port writes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "hosts/common/bios_clock.h"
#include "machine/machine.h"

namespace testing_support {

class FakeMachine : public machine::Machine {
 public:
  // Virtual time in timer input clocks since midnight; it starts on the tick of noon, as the
  // script host does by default.
  std::uint64_t clocks = hosts::first_tick_at_or_after({12, 0, 0, 0}) * machine::kPitClocksPerTick;
  std::uint64_t idle_calls = 0;
  // What each idle() call waited for, with the tick count it was called at.
  struct IdleCall {
    std::uint32_t tick_count;
    machine::Until until;
  };
  std::vector<IdleCall> idles;
  std::deque<machine::MouseMotion> motions;
  std::uint16_t buttons = 0;
  bool has_mouse = true;
  // Every set_mouse_position call, in half pixels.
  std::vector<std::pair<int, int>> mouse_positions_set;
  // Scan codes delivered to the installed handler, one per idle() call.
  std::deque<std::uint8_t> scan_codes;
  std::deque<std::uint16_t> bios_keys;
  machine::KeyboardHandler* keyboard = nullptr;
  machine::CriticalErrorHandler* critical = nullptr;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> port_writes;
  std::uint8_t port61 = 0;
  int bells = 0;
  std::map<std::string, std::vector<std::uint8_t>> artwork_files;
  std::map<std::string, std::vector<std::uint8_t>> save_files;
  // A write to a save fails after this many bytes (a full disk), when set.
  long save_space = -1;
  std::vector<std::uint8_t> video_modes;
  std::vector<std::string> fatal_errors;

  std::uint32_t tick_count() override { return hosts::tick_count_at(clocks); }
  machine::TimeOfDay time_of_day() override { return hosts::time_of_day_at_tick(tick_count()); }
  // Advances to the next tick boundary, delivering one queued scan code first.
  void idle(machine::Until until) override {
    ++idle_calls;
    idles.push_back({tick_count(), until});
    if (!scan_codes.empty() && keyboard != nullptr) {
      std::uint8_t code = scan_codes.front();
      scan_codes.pop_front();
      keyboard->keyboard_interrupt(code);
      return;
    }
    clocks = (clocks / machine::kPitClocksPerTick + 1) * machine::kPitClocksPerTick;
  }
  void pause(std::chrono::microseconds length) override {
    clocks += static_cast<std::uint64_t>(length.count()) * machine::kPitHz / 1000000;
  }
  void advance_ticks(std::uint32_t n) { clocks += std::uint64_t{n} * machine::kPitClocksPerTick; }

  bool mouse_reset() override { return has_mouse; }
  machine::MouseMotion read_mouse_motion() override {
    if (motions.empty()) return {};
    machine::MouseMotion m = motions.front();
    motions.pop_front();
    return m;
  }
  std::uint16_t mouse_buttons() override { return buttons; }
  void set_mouse_position(std::int16_t x2, std::int16_t y2) override {
    mouse_positions_set.emplace_back(x2, y2);
  }

  machine::KeyboardHandler* set_keyboard_handler(machine::KeyboardHandler* h) override {
    machine::KeyboardHandler* old = keyboard;
    keyboard = h;
    return old;
  }
  bool bios_key_available() override { return !bios_keys.empty(); }
  std::uint16_t bios_read_key() override {
    if (bios_keys.empty()) return 0;
    std::uint16_t k = bios_keys.front();
    bios_keys.pop_front();
    return k;
  }

  std::uint8_t read_port(std::uint16_t port) override { return port == 0x61 ? port61 : 0; }
  void write_port(std::uint16_t port, std::uint8_t value) override {
    port_writes.emplace_back(port, value);
    if (port == 0x61) port61 = value;
  }
  void console_bell() override { ++bells; }

  machine::FileHandle open_file(machine::FileArea area, std::string_view name) override {
    auto& files = area == machine::FileArea::kArtwork ? artwork_files : save_files;
    auto it = files.find(std::string(name));
    if (it == files.end()) return machine::kNoFile;
    open_.push_back({area, std::string(name), 0, false});
    return static_cast<machine::FileHandle>(open_.size() - 1);
  }
  machine::FileHandle create_file(machine::FileArea area, std::string_view name) override {
    auto& files = area == machine::FileArea::kArtwork ? artwork_files : save_files;
    files[std::string(name)].clear();
    open_.push_back({area, std::string(name), 0, true});
    return static_cast<machine::FileHandle>(open_.size() - 1);
  }
  int read_file(machine::FileHandle f, std::span<std::uint8_t> into) override {
    OpenFile& o = open_.at(static_cast<std::size_t>(f));
    auto& data = files_of(o.area).at(o.name);
    std::size_t n = std::min(into.size(), data.size() - std::min(data.size(), o.position));
    std::copy_n(data.begin() + static_cast<long>(o.position), n, into.begin());
    o.position += n;
    return static_cast<int>(n);
  }
  int write_file(machine::FileHandle f, std::span<const std::uint8_t> from) override {
    OpenFile& o = open_.at(static_cast<std::size_t>(f));
    auto& data = files_of(o.area)[o.name];
    std::size_t n = from.size();
    if (save_space >= 0) n = std::min(n, static_cast<std::size_t>(save_space));
    data.insert(data.end(), from.begin(), from.begin() + static_cast<long>(n));
    return static_cast<int>(n);
  }
  bool close_file(machine::FileHandle f) override {
    return f >= 0 && static_cast<std::size_t>(f) < open_.size();
  }
  bool find_first(machine::FileArea area, std::string_view, std::string& name) override {
    listing_.clear();
    for (auto& [n, data] : files_of(area)) listing_.push_back(n);
    listing_pos_ = 0;
    return find_next(name);
  }
  bool find_next(std::string& name) override {
    if (listing_pos_ >= listing_.size()) return false;
    name = listing_[listing_pos_++];
    return true;
  }
  machine::CriticalErrorHandler* set_critical_error_handler(
      machine::CriticalErrorHandler* h) override {
    machine::CriticalErrorHandler* old = critical;
    critical = h;
    return old;
  }

  void set_video_mode(std::uint8_t mode) override { video_modes.push_back(mode); }
  void set_frame_source(const machine::FrameSource*) override {}
  void set_inspector(const machine::Inspector*) override {}
  void report_fatal_file_error(machine::FileArea, std::string_view name,
                               std::string_view problem) override {
    fatal_errors.push_back(std::string(name) + ": " + std::string(problem));
  }

 private:
  struct OpenFile {
    machine::FileArea area;
    std::string name;
    std::size_t position;
    bool writing;
  };
  std::map<std::string, std::vector<std::uint8_t>>& files_of(machine::FileArea area) {
    return area == machine::FileArea::kArtwork ? artwork_files : save_files;
  }
  std::vector<OpenFile> open_;
  std::vector<std::string> listing_;
  std::size_t listing_pos_ = 0;
};

}  // namespace testing_support
