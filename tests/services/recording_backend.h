// A display back-end that draws nothing and records what it was asked to do, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"

namespace services_test {

using display::cga::kGameCga;

// One call into the back-end: a blit (kind "blit") or one of the screen-wide operations.
struct BackendCall {
  std::string kind;
  display::BlitRequest blit{};
  std::uint16_t pointer_offset = 0;
};

class RecordingBackend : public display::Backend {
 public:
  // Every sheet is taken as sound: these tests draw from sheets of their own making.
  explicit RecordingBackend(const display::ProgramDescription& program = display::ega::kGameEga)
      : program_(program) {
    program_.sheet_problem = [](std::span<const std::uint8_t>, int) { return std::string(); };
  }

  std::vector<BackendCall> calls;

  // The blits alone, in order.
  std::vector<display::BlitRequest> blits() const {
    std::vector<display::BlitRequest> out;
    for (const BackendCall& c : calls) {
      if (c.kind == "blit") out.push_back(c.blit);
    }
    return out;
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const BackendCall& c : calls) out.push_back(c.kind);
    return out;
  }

  const display::ProgramDescription& program() const override { return program_; }
  void video_init(char) override { record("video_init"); }
  void video_reset() override { record("video_reset"); }
  void blit(const display::BlitRequest& request) override { calls.push_back({"blit", request, 0}); }
  void clear_screen() override { record("clear"); }
  void fill_screen() override { record("fill"); }
  void set_palette(display::ColourSet) override { record("palette"); }
  void black_out() override { record("black_out"); }
  void save_under_pointer(std::uint16_t pointer_offset) override {
    calls.push_back({"save", {}, pointer_offset});
  }
  void restore_under_pointer() override { record("restore"); }
  void show_title_picture(display::TitlePicture, const display::SheetBuffer&) override {
    record("title");
  }
  std::uint64_t frame_generation() const override { return calls.size(); }
  void render_frame(
      std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight>) const override {}

 private:
  void record(const char* kind) { calls.push_back({kind, {}, 0}); }
  display::ProgramDescription program_;
};

}  // namespace services_test
