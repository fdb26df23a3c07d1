// Any file through the record check, loaded over a game in progress by each program: a refused
// file leaves the game as it was, an accepted one becomes exactly the game, and a game the check
// let in keeps passing it while the rules play on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "harness/saved_records.h"
#include "play/record_check.h"
#include "play/shapes.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using fuzz_support::expect;

constexpr int kPresses = 24;

void load_over_game(std::span<const std::uint8_t> file, display::ProgramId program) {
  const play::GameState in_progress = saved_records::hand_made_record(play::kLargeSquares);
  play::GameState game = in_progress;
  const play::RecordCheck check = play::load_record(game, file, program);
  if (!check.accepted()) {
    expect(std::ranges::equal(game.bytes(), in_progress.bytes()),
           "a refused record changed the game");
    return;
  }
  play::GameState expected;
  std::copy(file.begin(), file.end(), expected.bytes().begin());
  expected.set_level_pointer(game.level_pointer());
  expect(std::ranges::equal(game.bytes(), expected.bytes()),
         "an accepted record loaded other bytes than the file's");
  expect(play::check_record(game.bytes(), program).accepted(),
         "a loaded record fails the check it passed");
  std::uint32_t seed = 0;
  for (std::uint8_t byte : file.first(std::min<std::size_t>(file.size(), 64))) {
    seed = seed * 31 + byte;
  }
  saved_records::Presses player(game, *play::shape_entry(game.shape()).board, seed);
  for (int press = 0; press < kPresses; ++press) {
    player.press();
    expect(play::check_record(game.bytes(), program).accepted(),
           "a press on a loaded game left a record the check refuses");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  load_over_game(file, display::ProgramId::kEga);
  load_over_game(file, display::ProgramId::kCga);
  return 0;
}
