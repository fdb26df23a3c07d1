// The game's report of itself for the script host: a JSON summary and the raw record.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machine/machine.h"

namespace shell {

struct GameData;

class GameInspector final : public machine::Inspector {
 public:
  explicit GameInspector(const GameData& game) : game_(game) {}
  std::string state_json(std::uint64_t ticks_since_start) const override;
  std::span<const std::uint8_t> record() const override;

 private:
  const GameData& game_;
};

}  // namespace shell
