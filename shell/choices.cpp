#include "shell/choices.h"

#include "display/draw.h"
#include "play/options.h"
#include "services/pointer.h"
#include "shell/screens.h"

namespace shell {
namespace {

constexpr int kBoxWidth = 35;
constexpr int kBoxHeight = 26;
constexpr int kArrowLeft = 283;
constexpr int kArrowWidth = 35;
// The settings records' marks in dsm2.
constexpr int kOnMark = 3;
constexpr int kOffMark = 4;

struct Position {
  int x, y;
};
constexpr std::array<Position, 16> kPositions{{{60, 56},
                                               {101, 56},
                                               {60, 29},
                                               {101, 29},
                                               {142, 29},
                                               {183, 29},
                                               {142, 56},
                                               {224, 29},
                                               {183, 56},
                                               {224, 56},
                                               {60, 29},
                                               {126, 29},
                                               {192, 29},
                                               {60, 56},
                                               {126, 56},
                                               {192, 56}}};

// The option and colour records (ids 7..16) in id order.
constexpr std::array<std::uint16_t, 10> kChoiceBits{
    play::kOptReserve,   play::kOptCompaction, play::kOptScore,     play::kOptClock,
    play::opt_colour(1), play::opt_colour(2),  play::opt_colour(3), play::opt_colour(4),
    play::opt_colour(5), play::opt_colour(6)};

constexpr std::array<services::Widget, 16> kChoices = [] {
  std::array<services::Widget, 16> choices{};
  for (int id = 1; id <= 16; ++id) {
    services::Widget& w = choices[static_cast<std::size_t>(id - 1)];
    w.id = static_cast<std::uint8_t>(id);
    w.x = kPositions[static_cast<std::size_t>(id - 1)].x;
    w.y = kPositions[static_cast<std::size_t>(id - 1)].y;
  }
  return choices;
}();

}  // namespace

const services::Widget& choice(int id) {
  return kChoices[static_cast<std::size_t>(id - 1)];
}

std::uint16_t choice_bit(int id) {
  return kChoiceBits[static_cast<std::size_t>(id - kReserveChoice)];
}

bool choice_on(const GameData& game, int id) {
  const bool competition = game.state.option(play::kOptCompetition);
  if (id == kCompetitionChoice) return competition;
  if (id == kTrainingChoice) return !competition;
  if (id <= kLastShapeChoice) return id - kFirstShapeChoice == game.shell.selected_shape;
  return game.state.option(choice_bit(id));
}

void select_options_shape(GameData& game) {
  game.shell.selected_shape = game.state.shape();
}

bool pointer_in_box(const GameData& game, const services::Widget& record) {
  const services::Pointer& p = game.services.pointer;
  return services::point_in_rect(
      static_cast<std::uint16_t>(record.x), static_cast<std::uint16_t>(record.y), kBoxWidth,
      kBoxHeight, static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()));
}

bool pointer_on_arrow(const GameData& game, int height) {
  const services::Pointer& p = game.services.pointer;
  return services::point_in_rect(
      kArrowLeft, kArrowY, kArrowWidth, static_cast<std::uint16_t>(height),
      static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()));
}

void show_arrow_pressed(GameData& game) {
  {
    services::HiddenPointer hidden(game.services.pointer);
    game.services.timer.start_timeout(1);
    display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPressed, kArrowX, kArrowY);
  }
  game.services.timer.wait_timeout();
}

void draw_choice_mark(GameData& game, const services::Widget& record, bool on) {
  services::HiddenPointer hidden(game.services.pointer);
  int sprite;
  if (game.shell.menu_screen == MenuScreen::kColours) {
    sprite = on ? kFirstColourOn + record.id - kFirstColourChoice : kColourOff;
  } else {
    sprite = on ? kOnMark : kOffMark;
  }
  display::draw_sprite(game.display, game.sheets.menu_sheet, sprite, record.x, record.y);
}

void abandon_game_in_progress(GameData& game) {
  game.state.set_options(game.state.options() & ~play::kOptInProgress);
}

}  // namespace shell
