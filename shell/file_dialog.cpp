// The save and load dialogs: the player is asked for the save disk, picks one of the saved games
// listed (eight rows, scrolled one name at a time) or types a name, and "ok" saves or loads; the
// program disk is asked for again before the program's own files may be needed.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "services/services.h"
#include "services/text.h"
#include "services/widgets.h"
#include "shell/disk_prompts.h"
#include "shell/name_field.h"
#include "shell/save_list.h"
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

void scan_names(GameData& game) {
  clear_save_list(game.dialog);
  std::string found;
  for (bool more = game.machine.find_first(machine::FileArea::kSaves, "*.mem", found); more;
       more = game.machine.find_next(found)) {
    add_found_file(game.dialog, found);
  }
}

// The rows of the page laid out; rows past the end of the list keep what they showed.
void draw_name_page(GameData& game) {
  const FileDialogState& d = game.dialog;
  services::HiddenPointer hidden(game.services.pointer);
  for (int row = 0; row < d.page_rows; ++row) {
    services::TextCursor cursor{kNameX, kFirstNameY + kRowStep * row};
    for (char ch : d.listed_name(d.page_names[static_cast<std::size_t>(row)])) {
      services::draw_name_char(game.services, cursor, ch);
    }
    services::pad_name_field(game.services, cursor);
  }
}

// A scroll button: the page moved one name, drawn again when it did.
void scroll_names(GameData& game, const services::Widget& widget,
                  bool (*scroll)(FileDialogState&)) {
  if (scroll(game.dialog)) draw_name_page(game);
  services::release_widget_after_pause(game.services, widget);
}

void select_listed_name(GameData& game, const services::Widget& widget) {
  FileDialogState& d = game.dialog;
  services::release_widget_after_pause(game.services, widget);
  if (widget.id > d.name_count) return;
  services::HiddenPointer hidden(game.services.pointer);
  std::string_view name = d.listed_name(d.page_names[static_cast<std::size_t>(widget.id - 1)]);
  std::copy(name.begin(), name.end(), game.services.files.file_name().begin());
  d.name_end = name.size();
  draw_save_name(game);
  complete_name(game);
}

// A beep, and the name is emptied; the dialog stays.
void fail(GameData& game) {
  game.services.sound.beep();
  services::HiddenPointer hidden(game.services.pointer);
  game.dialog.name_end = 0;
  blank_name_field(game);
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
    return program_disk_then_menu(game);
  }
  std::optional<Next> loaded = load_saved_game(game);
  if (!loaded) fail(game);
  return loaded;
}

Next open_file_dialog(GameData& game, Kind kind) {
  services::Services& s = game.services;
  FileDialogState& d = game.dialog;
  s.pointer.wait_release();
  services::clear_screen(s);
  game.display.set_palette(display::ColourSet::kPlay);
  ask_for_save_disk(game);
  services::blank_screen(s);
  d.kind = kind;
  if (kind == Kind::kSave) {
    services::draw_widget_screen(s, kSaveTitle);
  } else {
    services::draw_widget_screen(s, kLoadTitle);
  }
  services::draw_widget_screen(s, kDialogScreen);
  enter_screen(game, kind == Kind::kSave ? Next::kSaveDialog : Next::kLoadDialog);
  if (d.name_end > 0) {
    services::HiddenPointer hidden(s.pointer);
    draw_save_name(game);
  }
  // The dialog was drawn on a blacked-out screen: it, and every prompt and message that follows
  // it, shows in the play colours.
  game.display.set_palette(display::ColourSet::kPlay);
  scan_names(game);
  lay_out_page(d);
  draw_name_page(game);
  for (;;) {
    const services::Widget& pressed = services::widget_click_loop(s, kDialogScreen);
    switch (pressed.action) {
      case kScrollDown:
        scroll_names(game, pressed, scroll_down);
        break;
      case kScrollUp:
        scroll_names(game, pressed, scroll_up);
        break;
      case kOk:
        if (std::optional<Next> next = confirm_file_dialog(game, pressed)) return *next;
        break;
      case kCancel:
        return program_disk_then_menu(game);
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
