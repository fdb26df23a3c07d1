#include "services/text.h"

#include "display/draw.h"
#include "services/services.h"

namespace services {
namespace {

constexpr int kCell = 8;
constexpr int kNameFieldEnd = 124;
constexpr int kNumberX = 250;
constexpr int kNumberY = 57;

}  // namespace

void draw_text(Services& services, std::string_view text, int x, int y) {
  for (char ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    int glyph = 0;
    if (ch >= '0' && ch <= '9') {
      glyph = ch - '0' + 1;
    } else if (ch >= 'a' && ch <= 'z') {
      glyph = ch - 'a' + 11;
    } else if (ch == '/') {
      glyph = kGlyphSlash;
    } else if (ch != ' ') {
      return;
    }
    if (glyph != 0) display::draw_sprite(services.display, services.sheets.font, glyph, x, y);
    x += kCell;
  }
}

void draw_name_char(Services& services, TextCursor& cursor, char ch) {
  // Names hold digits and capitals only; anything else would name a sprite outside the font.
  int glyph = 0;
  if (ch >= '0' && ch <= '9') {
    glyph = ch - '0' + 1;
  } else if (ch >= 'A' && ch <= 'Z') {
    glyph = ch - 'A' + 11;
  }
  if (glyph != 0) {
    display::draw_sprite(services.display, services.sheets.font, glyph, cursor.x, cursor.y);
  }
  cursor.x += kCell;
}

void pad_name_field(Services& services, const TextCursor& cursor) {
  for (int x = cursor.x; x < kNameFieldEnd; x += kCell) {
    display::draw_sprite(services.display, services.sheets.font, kGlyphBlank, x, cursor.y);
  }
}

void draw_number(Services& services, std::uint16_t value) {
  int place = 10000;
  bool leading = true;
  for (int x = kNumberX; place > 0; x += kCell, place /= 10) {
    int digit = value / place % 10;
    if (digit != 0 || place == 1) leading = false;
    if (!leading) {
      display::draw_sprite(services.display, services.sheets.side_panel,
                           display::kFirstNumberDigitSprite + digit, x, kNumberY);
    }
  }
}

}  // namespace services
