// A display back-end that draws nothing and records what it was asked to do: every call in order,
// and the sprites drawn, for the tests of the layers that draw through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/ega/game_ega.h"
#include "display/sheet.h"

namespace testing_support {

// One call into the back-end: a blit (kind "blit") or one of the screen-wide operations.
struct BackendCall {
  std::string kind;
  display::BlitRequest blit{};
  std::uint16_t pointer_offset = 0;
};

// A sprite drawn, with its top-left corner.
struct Drawn {
  const display::SheetBuffer* sheet;
  int sprite;
  int x;
  int y;
  bool mirrored;
};

class RecordingBackend final : public display::Backend {
 public:
  explicit RecordingBackend(const display::ProgramDescription& program = display::ega::kGameEga)
      : description(program) {}

  std::vector<BackendCall> calls;
  std::vector<Drawn> drawn;
  // The program it stands in for; a test may change it.
  display::ProgramDescription description;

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

  // The description as it stands, with a sheet check that takes every sheet as sound: these
  // tests draw from sheets of their own making.
  const display::ProgramDescription& program() const override {
    described_ = description;
    described_.sheet_problem = [](std::span<const std::uint8_t>, int) { return std::string(); };
    return described_;
  }
  void video_init(char) override { record("video_init"); }
  void video_reset() override { record("video_reset"); }
  void blit(const display::BlitRequest& request) override {
    calls.push_back({"blit", request, 0});
    drawn.push_back({request.sheet, request.sprite, request.x, request.y, request.mirrored != 0});
  }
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
  mutable display::ProgramDescription described_ = description;
};

}  // namespace testing_support
