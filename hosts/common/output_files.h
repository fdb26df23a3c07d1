// The files a run leaves behind to be looked at and compared: the screen as a PNG, the game's
// state summary and its state record. The script's output commands and the outputs at the end
// of a run (--final-screenshot, --final-record) write them alike in every host.
#pragma once

#include <cstdint>
#include <string>

#include "machine/machine.h"

namespace hosts {

// Each returns false when the file could not be written.
bool write_screenshot(const std::string& path, const machine::FrameSource& source);
bool write_state(const std::string& path, const machine::Inspector& inspector,
                 std::uint64_t ticks_since_start);
bool write_record(const std::string& path, const machine::Inspector& inspector);

}  // namespace hosts
