/*
 * Draws, edits and completes the save name. Three values move together: the characters in the
 * file-name buffer, their number in name_end, and the cursor where the next one is drawn.
 * edit_save_name changes them in a key loop of its own, then either blanks the field or has
 * complete_name add the extension. name_end keeps counting only the typed part, so the name can be
 * edited again.
 */
#include "shell/name_field.h"

#include <array>
#include <cstddef>

#include "display/draw.h"
#include "services/services.h"
#include "services/text.h"
#include "shell/save_list.h"

namespace shell {
namespace {

constexpr services::TextCursor kNameField{60, 185};
// An emptied name field is blanked from a little left of its first character.
constexpr int kBlankFieldX = 55;
// Nine cells of 8 pixels from x = 55 reach 127, past the end of eight characters that start at 60.
constexpr int kBlankFieldCells = 9;
constexpr int kCell = 8;
// The cursor shows and hides for this many ticks each.
constexpr std::uint32_t kBlinkTicks = 4;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;

}  // namespace

void draw_save_name(GameData& game) {
  FileDialogState& d = game.dialog;
  d.cursor = kNameField;
  const std::array<char, 14>& name = game.services.files.file_name();
  for (std::size_t i = 0; i < d.name_end; ++i) {
    services::draw_name_char(game.services, d.cursor, name[i]);
  }
}

void blank_name_field(GameData& game) {
  for (int cell = 0; cell < kBlankFieldCells; ++cell) {
    display::draw_sprite(game.display, game.sheets.font, services::kGlyphBlank,
                         kBlankFieldX + kCell * cell, kNameField.y);
  }
}

// Works on a copy of name_end, leaving the typed length as it was. Eight characters, four of
// extension and the zero take 13 of the 14 places. The cursor must already stand after the name,
// as the padding starts from it.
void complete_name(GameData& game) {
  std::array<char, 14>& name = game.services.files.file_name();
  std::size_t end = game.dialog.name_end;
  for (char ch : kSaveExtension) name[end++] = ch;
  name[end] = '\0';
  services::pad_name_field(game.services, game.dialog.cursor);
}

void edit_save_name(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  services::Services& s = game.services;
  machine::Machine& m = game.machine;
  // An empty name starts at the field's left edge; otherwise the cursor is expected to stand after
  // the name already.
  if (d.name_end == 0) d.cursor = kNameField;
  services::release_widget_after_pause(s, widget);
  s.pointer.unhook_keyboard();
  services::HiddenPointer hidden(s.pointer);
  d.editing = true;
  std::array<char, 14>& file_name = s.files.file_name();
  std::uint32_t last_tick = m.tick_count();
  std::uint32_t ticks = 0;
  // Matches neither phase, so the next pass draws the cursor at once.
  int drawn_phase = -1;
  for (;;) {
    std::uint32_t now = m.tick_count();
    // Adding a day before subtracting keeps the unsigned difference right when the count restarts:
    // from kTicksPerDay - 1 to 2 gives 3 ticks.
    ticks += (now + machine::kTicksPerDay - last_tick) % machine::kTicksPerDay;
    last_tick = now;
    // Ticks 0 to 3 show the cursor, 4 to 7 the blank, 8 shows it again.
    int phase = static_cast<int>(ticks / kBlinkTicks % 2);
    if (phase != drawn_phase) {
      display::draw_sprite(game.display, game.sheets.font,
                           phase == 0 ? services::kGlyphCursor : services::kGlyphBlank, d.cursor.x,
                           d.cursor.y);
      drawn_phase = phase;
    }
    if (!m.bios_key_available()) {
      // Sleeps to the next phase change at the latest: with ticks at 6, two ticks from now.
      m.idle(machine::Until::tick(now + kBlinkTicks - ticks % kBlinkTicks));
      continue;
    }
    // The low byte is the key's character. Letters become capitals first, because name_character
    // refuses small ones.
    char ch = capital(static_cast<char>(m.bios_read_key() & 0xFF));
    if (ch == kEnter) break;
    if (ch == kBackspace) {
      if (d.name_end > 0) {
        --d.name_end;
        // This blank removes the cursor from the cell being left. The deleted character's cell is
        // drawn over on the next pass, which the reset phase forces.
        display::draw_sprite(game.display, game.sheets.font, services::kGlyphBlank, d.cursor.x,
                             d.cursor.y);
        d.cursor.x -= kCell;
        drawn_phase = -1;
      }
    } else if (name_character(ch) && d.name_end < kMaxNameLength) {
      file_name[d.name_end++] = ch;
      services::draw_name_char(s, d.cursor, ch);
      drawn_phase = -1;
    }
  }
  // Enter is the loop's only way out, so the unhooking above is matched here.
  s.pointer.hook_keyboard();
  // An empty name gets no extension, so the buffer is not turned into a bare ".mem".
  if (d.name_end == 0) {
    blank_name_field(game);
  } else {
    complete_name(game);
  }
  d.editing = false;
}

}  // namespace shell
