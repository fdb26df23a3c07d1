// The save and load dialogs: the player is asked for the save disk, picks one of the saved games
// listed (eight rows, scrolled one name at a time) or types a name, and "ok" saves or loads; the
// program disk is asked for again before the program's own files may be needed.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "display/draw.h"
#include "play/options.h"
#include "services/services.h"
#include "services/text.h"
#include "services/widgets.h"
#include "shell/artwork.h"
#include "shell/choices.h"
#include "shell/saved_game.h"
#include "shell/screens.h"

namespace shell {
namespace {

using Kind = FileDialogState::Kind;

constexpr int kButtonsX = 40;
constexpr int kFirstRowY = 20;
constexpr int kRowStep = 16;
constexpr int kNameX = 60;
constexpr int kFirstNameY = 25;
constexpr services::TextCursor kNameField{60, 185};
// An emptied name field is blanked from a little left of its first character.
constexpr int kBlankFieldX = 55;
constexpr int kBlankFieldCells = 9;
constexpr int kCell = 8;
constexpr std::size_t kMaxNameLength = 8;
constexpr std::string_view kExtension = ".mem";
// Names stop being listed once the list has used this much of its buffer; the longest name
// with its "." then still fits.
constexpr std::size_t kListStop = 19990;
// The name-field cursor shows and hides for this many ticks each.
constexpr std::uint32_t kBlinkTicks = 4;
constexpr int kPromptX = 40;
constexpr int kPromptY = 48;
constexpr int kKeyPromptY = 64;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;

// The rows are buttons 1 to 8.
enum DialogButton {
  kScrollDown = 9,
  kScrollUp = 10,
  kOk = 11,
  kCancel = 12,
  kNameButton = 13,
};

constexpr services::Widget title(int sprite) {
  return {.x = 40,
          .y = 4,
          .shape = &services::kButton128,
          .label_x = 88,
          .label_y = 8,
          .sprite = sprite};
}

constexpr std::array<services::Widget, 1> kSaveTitle{title(82)};
constexpr std::array<services::Widget, 1> kLoadTitle{title(83)};

constexpr services::Widget row(int id) {
  return {.id = static_cast<std::uint8_t>(id),
          .x = kButtonsX,
          .y = kFirstRowY + kRowStep * (id - 1),
          .shape = &services::kButton128,
          .action = id};
}

constexpr std::array<services::Widget, 13> kDialogScreen{{
    row(1),
    row(2),
    row(3),
    row(4),
    row(5),
    row(6),
    row(7),
    row(8),
    {.id = kScrollDown,
     .x = 40,
     .y = 148,
     .shape = &services::kButton32,
     .label_x = 52,
     .label_y = 153,
     .sprite = 113,
     .action = kScrollDown},
    {.id = kScrollUp,
     .x = 72,
     .y = 148,
     .shape = &services::kButton32,
     .label_x = 82,
     .label_y = 153,
     .sprite = 114,
     .action = kScrollUp},
    {.id = kOk,
     .x = 104,
     .y = 148,
     .shape = &services::kButton64,
     .label_x = 124,
     .label_y = 153,
     .text = "ok",
     .action = kOk},
    {.id = kCancel,
     .x = 40,
     .y = 164,
     .shape = &services::kButton128,
     .label_x = 58,
     .label_y = 169,
     .text = "cancel/annul",
     .action = kCancel},
    {.id = kNameButton, .x = 40, .y = 180, .shape = &services::kButton128, .action = kNameButton},
}};

char capital(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool name_character(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
}

// The name a file is listed under: its name before ".mem" in capitals, when that is one to eight
// digits and letters. Other files cannot be drawn in the game's font, nor typed.
std::optional<std::string> listed_name(std::string_view file) {
  std::string name(file.substr(0, file.size() - kExtension.size()));
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  for (char& ch : name) {
    ch = capital(ch);
    if (!name_character(ch)) return std::nullopt;
  }
  return name;
}

// "INSERER DISK ...", "APPUYER SUR UNE TOUCHE" on a filled screen, until a key is pressed.
void prompt_for_disk(GameData& game, std::string_view disk_line, const char* screen) {
  services::Services& s = game.services;
  s.screen_name = screen;
  services::fill_screen(s);
  s.pointer.hide();
  services::draw_text(s, disk_line, kPromptX, kPromptY);
  services::draw_text(s, "APPUYER SUR UNE TOUCHE", kPromptX, kKeyPromptY);
  s.pointer.show();
  s.pointer.unhook_keyboard();
  s.pointer.wait_key();
  s.pointer.hook_keyboard();
}

void ask_for_program_disk(GameData& game) {
  prompt_for_disk(game, "INSERER DISK PROGRAMME", "program_disk_prompt");
}

Next prompt_program_disk(GameData& game) {
  ask_for_program_disk(game);
  services::blank_screen(game.services);
  return Next::kMainMenu;
}

// The save name's characters from the start of the field, the cursor left after them.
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

// Ends the save name with its extension and the terminating zero, and erases what is left of
// the field after it.
void complete_name(GameData& game) {
  std::array<char, 14>& name = game.services.files.file_name();
  std::size_t end = game.dialog.name_end;
  for (char ch : kExtension) name[end++] = ch;
  name[end] = '\0';
  services::pad_name_field(game.services, game.dialog.cursor);
}

void scan_names(GameData& game) {
  FileDialogState& d = game.dialog;
  d.name_count = 0;
  d.list_end = 0;
  std::string found;
  for (bool more = game.machine.find_first(machine::FileArea::kSaves, "*.mem", found); more;
       more = game.machine.find_next(found)) {
    std::optional<std::string> name = listed_name(found);
    if (!name) continue;
    ++d.name_count;
    if (d.list_end >= kListStop) continue;
    for (char ch : *name) d.name_list[d.list_end++] = ch;
    d.name_list[d.list_end++] = '.';
  }
}

void draw_name_page(GameData& game) {
  FileDialogState& d = game.dialog;
  game.services.pointer.hide();
  std::size_t at = d.page_names[0];
  int rows = 0;
  for (; rows < FileDialogState::kRows && at < d.list_end; ++rows) {
    d.page_names[static_cast<std::size_t>(rows)] = at;
    services::TextCursor cursor{kNameX, kFirstNameY + kRowStep * rows};
    for (char ch : d.listed_name(at)) services::draw_name_char(game.services, cursor, ch);
    at += d.listed_name(at).size() + 1;
    services::pad_name_field(game.services, cursor);
  }
  d.page_end = at;
  d.page_rows = rows;
  game.services.pointer.show();
}

void scroll_names_down(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  if (d.page_end < d.list_end) {
    d.page_names[0] = d.page_names[1];
    draw_name_page(game);
  }
  services::release_widget_after_pause(game.services, widget);
}

void scroll_names_up(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  if (d.page_names[0] != 0) {
    // Back from the last character of the name before, to the character after the "." that
    // ends the one before that, or to the start of the list.
    std::size_t start = d.page_names[0] - 2;
    while (start > 0 && d.name_list[start - 1] != '.') --start;
    d.page_names[0] = start;
    draw_name_page(game);
  }
  services::release_widget_after_pause(game.services, widget);
}

void select_listed_name(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  services::release_widget_after_pause(game.services, widget);
  if (widget.id > d.name_count) return;
  game.services.pointer.hide();
  std::string_view name = d.listed_name(d.page_names[static_cast<std::size_t>(widget.id - 1)]);
  std::copy(name.begin(), name.end(), game.services.files.file_name().begin());
  d.name_end = name.size();
  draw_save_name(game);
  complete_name(game);
  game.services.pointer.show();
}

void edit_save_name(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  services::Services& s = game.services;
  machine::Machine& m = game.machine;
  if (d.name_end == 0) d.cursor = kNameField;
  services::release_widget_after_pause(s, widget);
  s.pointer.unhook_keyboard();
  s.pointer.hide();
  d.editing = true;
  std::array<char, 14>& file_name = s.files.file_name();
  std::uint32_t last_tick = m.tick_count();
  std::uint32_t ticks = 0;
  int drawn_phase = -1;
  for (;;) {
    std::uint32_t now = m.tick_count();
    ticks += (now + machine::kTicksPerDay - last_tick) % machine::kTicksPerDay;
    last_tick = now;
    int phase = static_cast<int>(ticks / kBlinkTicks % 2);
    if (phase != drawn_phase) {
      display::draw_sprite(game.display, game.sheets.font,
                           phase == 0 ? services::kGlyphCursor : services::kGlyphBlank, d.cursor.x,
                           d.cursor.y);
      drawn_phase = phase;
    }
    if (!m.bios_key_available()) {
      m.idle(machine::Until::tick(now + kBlinkTicks - ticks % kBlinkTicks));
      continue;
    }
    char ch = capital(static_cast<char>(m.bios_read_key() & 0xFF));
    if (ch == kEnter) break;
    if (ch == kBackspace) {
      if (d.name_end > 0) {
        --d.name_end;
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
  s.pointer.hook_keyboard();
  if (d.name_end == 0) {
    blank_name_field(game);
  } else {
    complete_name(game);
  }
  d.editing = false;
  s.pointer.show();
}

// A beep, and the name is emptied; the dialog stays.
void fail(GameData& game) {
  game.services.sound.beep();
  game.services.pointer.hide();
  game.dialog.name_end = 0;
  blank_name_field(game);
  game.services.pointer.show();
}

// Where control goes after "ok", or nothing when the dialog stays.
std::optional<Next> confirm_file_dialog(GameData& game, const services::Widget& widget) {
  services::Services& s = game.services;
  services::release_widget_after_pause(s, widget);
  if (game.dialog.name_end == 0) {
    fail(game);
    return std::nullopt;
  }
  if (game.dialog.kind == Kind::kSave) {
    if (!s.files.write_game_state(game.state.bytes())) {
      fail(game);
      return std::nullopt;
    }
    return prompt_program_disk(game);
  }
  const std::uint16_t kept = game.state.options();
  const play::GameState before = game.state;
  if (!read_saved_game(s.files, game.state, game.display.program().id)) {
    fail(game);
    return std::nullopt;
  }
  // The running program's sound setting wins over the file's.
  game.state.set_options(static_cast<std::uint16_t>((game.state.options() & ~play::kOptSound) |
                                                    (kept & play::kOptSound)));
  if (game.state.shape() != (kept & play::kOptShape)) {
    ask_for_program_disk(game);
    if (!load_tile_sheet_or_beep(game, game.state.shape())) {
      // Refused as a cancel is, with the game that was there before.
      game.state = before;
      return Next::kMainMenu;
    }
  }
  sync_settings_from_options(game);
  s.pointer.hide();
  services::blank_screen(s);
  draw_game_background(game);
  game.display.set_palette(0);
  s.pointer.show();
  return Next::kContinueGame;
}

Next open_file_dialog(GameData& game, Kind kind) {
  services::Services& s = game.services;
  FileDialogState& d = game.dialog;
  s.pointer.wait_release();
  services::clear_screen(s);
  game.display.set_palette(0);
  prompt_for_disk(game, "INSERER DISK SAUVEGARDE", "save_disk_prompt");
  services::blank_screen(s);
  d.kind = kind;
  if (kind == Kind::kSave) {
    services::draw_widget_screen(s, kSaveTitle);
  } else {
    services::draw_widget_screen(s, kLoadTitle);
  }
  services::draw_widget_screen(s, kDialogScreen);
  s.screen_name = "file_dialog";
  if (d.name_end > 0) {
    s.pointer.hide();
    draw_save_name(game);
    s.pointer.show();
  }
  // The dialog was drawn on a blacked-out screen: it, and every prompt and message that follows
  // it, shows in the play colours.
  game.display.set_palette(0);
  scan_names(game);
  d.page_names[0] = 0;
  draw_name_page(game);
  for (;;) {
    const services::Widget& pressed = services::widget_click_loop(s);
    switch (pressed.action) {
      case kScrollDown:
        scroll_names_down(game, pressed);
        break;
      case kScrollUp:
        scroll_names_up(game, pressed);
        break;
      case kOk:
        if (std::optional<Next> next = confirm_file_dialog(game, pressed)) return *next;
        break;
      case kCancel:
        return prompt_program_disk(game);
      case kNameButton:
        edit_save_name(game, pressed);
        break;
      default:
        select_listed_name(game, pressed);
        break;
    }
  }
}

}  // namespace

Next save_dialog(GameData& game) {
  return open_file_dialog(game, Kind::kSave);
}

Next load_dialog(GameData& game) {
  return open_file_dialog(game, Kind::kLoad);
}

}  // namespace shell
