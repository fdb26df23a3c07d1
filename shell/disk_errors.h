// The game's own answer to the two disk errors a player can cause: a write-protected disk and
// an empty drive are reported in the game's font in a small message area at the top right of
// whatever screen is up, until a key is pressed; the disk call then fails. The hosts raise them
// when the save folder cannot be written or cannot be reached.
#pragma once

#include <string_view>

#include "machine/machine.h"
#include "services/services.h"

namespace shell {

class DiskErrorMessages final : public machine::CriticalErrorHandler {
 public:
  explicit DiskErrorMessages(services::Services& services) : services_(services) {}

  void critical_error(machine::CriticalError error) override;

  // The error's text while its message is on the screen; empty otherwise.
  std::string_view shown() const { return shown_; }

 private:
  void clear_message_area();

  services::Services& services_;
  std::string_view shown_;
};

// The second and third lines of every message.
inline constexpr std::string_view kPressLine = "APPUYER SUR";
inline constexpr std::string_view kKeyLine = "UNE TOUCHE";

}  // namespace shell
