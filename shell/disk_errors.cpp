#include "shell/disk_errors.h"

#include <string_view>

#include "display/draw.h"
#include "services/text.h"

namespace shell {
namespace {

// The message area, x 176 to 303 and y 0 to 77, is erased in blank cells 8 pixels apart across
// and 5 down.
constexpr int kAreaLeft = 176;
constexpr int kAreaColumns = 16;
constexpr int kAreaRows = 15;
constexpr int kRowStep = 5;
constexpr int kCellWidth = 8;

// The error texts are 15 cells long: at x 184, where the other lines begin, they would run to
// the area's right edge, so each sits in the middle of the area, 4 pixels in from either side.
int error_line_left(std::string_view text) {
  return kAreaLeft + (kAreaColumns - static_cast<int>(text.size())) * kCellWidth / 2;
}

}  // namespace

void DiskErrorMessages::critical_error(machine::CriticalError error) {
  services::Pointer& pointer = services_.pointer;
  const bool hooked = pointer.keyboard_hooked();
  if (hooked) pointer.unhook_keyboard();
  std::string_view text =
      error == machine::CriticalError::kWriteProtected ? "WRITE PROTECTED" : "DRIVE NOT READY";
  // In the play colours, ink on the blank cells' cream, whatever screen is up: over a title
  // picture or a blacked-out screen the message would not read otherwise.
  services_.display.set_palette(display::ColourSet::kPlay);
  // A shown pointer drawn over would leave its image in the message when it next moves.
  {
    services::HiddenPointer hidden(pointer);
    clear_message_area();
    services::draw_text(services_, text, error_line_left(text), 16);
    services::draw_text(services_, kPressLine, 184, 48);
    services::draw_text(services_, kKeyLine, 192, 64);
  }
  shown_ = text;
  pointer.wait_key();
  shown_ = {};
  if (hooked) pointer.hook_keyboard();
  services::HiddenPointer hidden(pointer);
  clear_message_area();
}

void DiskErrorMessages::clear_message_area() {
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < kAreaColumns; ++column) {
      display::draw_sprite(services_.display, services_.sheets.font, services::kGlyphBlank,
                           kAreaLeft + kCellWidth * column, kRowStep * row);
    }
  }
}

}  // namespace shell
