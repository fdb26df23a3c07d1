#include "shell/end_of_game.h"

#include <array>

#include "play/level_pointer.h"
#include "play/options.h"
#include "play/score.h"
#include "play/shapes.h"
#include "play/side_panel.h"
#include "services/widgets.h"

namespace shell {
namespace {

enum EndAction { kActionMenu = 1, kActionBack, kActionNextLevel };

// The verdict: a label 128 pixels wide above the buttons.
constexpr services::Widget verdict(int label_x, const char* text) {
  return {.id = 0,
          .x = 40,
          .y = 20,
          .shape = &services::kButton128,
          .label_x = label_x,
          .label_y = 25,
          .text = text};
}

// One of the two 64-pixel buttons under the verdict.
constexpr services::Widget end_screen_button(std::uint8_t id, int x, int label_x, const char* text,
                                             EndAction action) {
  return {.id = id,
          .x = x,
          .y = 36,
          .shape = &services::kButton64,
          .label_x = label_x,
          .label_y = 41,
          .text = text,
          .action = action};
}

constexpr std::array<services::Widget, 1> kBravoTitle{verdict(80, "bravo")};
constexpr std::array<services::Widget, 1> kMinableTitle{verdict(70, "minable")};
constexpr std::array<services::Widget, 2> kTrainingEndButtons{
    end_screen_button(1, 40, 62, "menu", kActionMenu),
    end_screen_button(2, 104, 120, "back", kActionBack)};
constexpr std::array<services::Widget, 2> kCompetitionEndButtons{
    end_screen_button(1, 40, 62, "cont", kActionNextLevel),
    end_screen_button(2, 104, 120, "menu", kActionMenu)};

Next exit_for(const services::Widget& pressed) {
  switch (pressed.action) {
    case kActionBack:
      return Next::kContinueGame;
    case kActionNextLevel:
      return Next::kNextLevel;
    default:
      return Next::kBackToMenu;
  }
}

}  // namespace

Next end_of_game(services::Services& services, const play::GameState& state,
                 play::PlayShared& shared) {
  if (!state.option(play::kOptCompetition)) {
    services.screen_name = kEndOfGameScreen;
    // Only a cleared board earns a verdict; anything else goes straight back to the menu.
    if (state.remaining_tiles() != 0) return Next::kMainMenu;
    services::draw_widget_screen(services, kBravoTitle);
    return exit_for(services::run_widget_screen(services, kTrainingEndButtons));
  }
  services.screen_name = kCompetitionEndScreen;
  shared.game_result = play::settle_competition(state, *play::shape_entry(state.shape()).board);
  int level = play::level_index(state.level_pointer(),
                                play::level_pointer_base(services.display.program().id));
  {
    services::HiddenPointer hidden(services.pointer);
    play::panel::draw_settlement(services, play::shown_result(shared.game_result, level));
  }
  services::draw_widget_screen(services, state.remaining_tiles() == 0
                                             ? services::WidgetScreen(kBravoTitle)
                                             : services::WidgetScreen(kMinableTitle));
  return exit_for(services::run_widget_screen(services, kCompetitionEndButtons));
}

}  // namespace shell
