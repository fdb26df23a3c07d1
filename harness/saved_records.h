// Saved games to test the record check and the loader with: records of every shape made by hand
// as the record format lays them out, games the rules played on every shape, random damage to
// them, and random presses decided by the rules. The tests run a short fuzz,
// bench/ the long one.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "display/program.h"
#include "play/game_state.h"
#include "play/shape.h"
#include "play/turn.h"

namespace saved_records {

struct Sample {
  std::string name;
  play::GameState state;
};

// Where a cell's and a reserve slot's sprites sit on the screen, by the shape's own formulas.
play::Point cell_point(int shape, int cell);
play::Point reserve_point(int shape, int slot);

// A game of `shape` in mid-play with every option on: six colours on a board without equal
// neighbours, a few cells empty, a reserve, a score, a clock, and in the history a swap, a
// placement, a board snapshot and another swap.
play::GameState hand_made_record(int shape);

// Games the rules played from a deal on every shape, with several option sets:
// all helps and the clock (a compaction and a placement in the history), none, the score alone,
// a competition.
std::vector<Sample> played_records();

// The hand-made records of the four shapes, then the played ones.
std::vector<Sample> sample_records();

// One random change: bytes replaced anywhere or in the fields the game reads, a field set to an
// edge value, the history pointed elsewhere, or the length changed.
std::vector<std::uint8_t> mutate(std::span<const std::uint8_t> save, std::mt19937& random);

// Presses on the board and the side panel (undo, compaction, the reserve), decided by the rules
// as the play loop decides them.
class Presses {
 public:
  Presses(play::GameState& state, const play::Shape& shape, std::uint32_t seed);
  void press();

  int placements() const { return placements_; }
  int compactions() const { return compactions_; }

 private:
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  void press_at(int x, int y);

  play::GameState& state_;
  const play::Shape& shape_;
  std::mt19937 random_;
  play::Pick pick_;
  int placements_ = 0;
  int compactions_ = 0;
};

struct FuzzResult {
  long mutants = 0;
  long accepted = 0;
  long soaked = 0;
  // The first fault: a refused record that changed the game, an accepted one loaded wrongly, or
  // a press after which the game no longer passes the check. Empty when there was none.
  std::string failure;
};

// `mutants` damaged copies spread over the samples, each loaded over a game in progress. Every
// `soak_every`-th accepted one then takes `presses` presses.
FuzzResult fuzz(long mutants, long soak_every, int presses, std::uint32_t seed);

}  // namespace saved_records
