#include "shell/disk_prompts.h"

#include <string_view>

#include "services/services.h"
#include "services/text.h"

namespace shell {
namespace {

constexpr int kPromptX = 40;
constexpr int kPromptY = 48;
constexpr int kKeyPromptY = 64;

// "INSERER DISK ...", "APPUYER SUR UNE TOUCHE" on a filled screen, until a key is pressed.
void prompt_for_disk(GameData& game, std::string_view disk_line, const char* screen) {
  services::Services& s = game.services;
  s.screen_name = screen;
  services::fill_screen(s);
  {
    services::HiddenPointer hidden(s.pointer);
    services::draw_text(s, disk_line, kPromptX, kPromptY);
    services::draw_text(s, "APPUYER SUR UNE TOUCHE", kPromptX, kKeyPromptY);
  }
  s.pointer.unhook_keyboard();
  s.pointer.wait_key();
  s.pointer.hook_keyboard();
}

}  // namespace

void ask_for_save_disk(GameData& game) {
  prompt_for_disk(game, "INSERER DISK SAUVEGARDE", "save_disk_prompt");
}

void ask_for_program_disk(GameData& game) {
  prompt_for_disk(game, "INSERER DISK PROGRAMME", "program_disk_prompt");
}

Next program_disk_then_menu(GameData& game) {
  ask_for_program_disk(game);
  services::blank_screen(game.services);
  return Next::kMainMenu;
}

}  // namespace shell
