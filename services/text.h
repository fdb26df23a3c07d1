// Text from the font sheet and five-digit numbers from the side-panel digits.
#pragma once

#include <cstdint>
#include <string_view>

namespace services {

struct Services;

inline constexpr int kGlyphCursor = 115;
inline constexpr int kGlyphBlank = 116;
inline constexpr int kGlyphSlash = 117;

// Where the next character of a saved-game name goes.
struct TextCursor {
  int x = 0;
  int y = 0;
};

// Draws from (x, y) rightwards, 8 pixels a character; capitals as small letters; stops at the
// first character that is not a letter, digit, space or "/".
void draw_text(Services& services, std::string_view text, int x, int y);
// A digit or a capital letter at the cursor, which then moves 8 pixels right.
void draw_name_char(Services& services, TextCursor& cursor, char ch);
// Blank cells from the cursor every 8 pixels while x < 124; the cursor stays.
void pad_name_field(Services& services, const TextCursor& cursor);
// Five digit cells at x = 250 .. 282, y = 57, leading zeros left undrawn.
void draw_number(Services& services, std::uint16_t value);

}  // namespace services
