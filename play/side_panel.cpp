#include "play/side_panel.h"

#include <array>

#include "display/draw.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/score.h"
#include "services/text.h"

namespace play::panel {
namespace {

constexpr Button kCompactionOff{kButtonSprites.compaction_off, 208, 111};
constexpr Button kEndButton{kButtonSprites.end, 264, 91};
constexpr Button kEndButtonCompetition{kButtonSprites.competition_end, 264, 91};

constexpr int kPanelX = 208;
constexpr int kModePanelY = 53;
constexpr Button kLevelLabel{kPlateSprites.level_label, 220, 56};
constexpr Button kResultLabel{kPlateSprites.result_label, 212, 57};

constexpr int kScorePanelX = 264;
constexpr int kScorePanelY = 132;
constexpr int kGaugePositions = 10;

struct Gauge {
  int bead_sprite;
  int x;
};
constexpr Gauge kUnitsGauge{kBeadSprites.units, 296};
constexpr Gauge kTensGauge{kBeadSprites.tens, 280};
constexpr Gauge kHundredsGauge{kBeadSprites.hundreds, 264};

constexpr int kBankruptX = 296;
constexpr int kBankruptY = 180;

// Statistics: a colour's row, its marker and its three digit cells.
constexpr int kStatisticsBottomRow = 185;
constexpr int kStatisticsRowStep = 9;
constexpr int kColourMarkerX = 271;
constexpr std::array<int, 3> kCountDigitX{282, 289, 296};

void draw(services::Services& services, int sprite, int x, int y) {
  display::draw_sprite(services.display, services.sheets.side_panel, sprite, x, y);
}

void draw_beads(services::Services& services, const Gauge& gauge, int digit, bool empties) {
  for (int position = 0; position < kGaugePositions; ++position) {
    if (position < digit) {
      draw(services, gauge.bead_sprite, gauge.x, gauge_y(position));
    } else if (empties) {
      draw(services, kBeadSprites.empty, gauge.x, gauge_y(position));
    }
  }
}

void draw_gauges(services::Services& services, const GameState& state, bool empties) {
  draw_beads(services, kUnitsGauge, state.score_units(), empties);
  draw_beads(services, kTensGauge, state.score_tens(), empties);
  draw_beads(services, kHundredsGauge, state.score_hundreds(), empties);
}

}  // namespace

Button end_button(const GameState& state) {
  return state.option(kOptCompetition) ? kEndButtonCompetition : kEndButton;
}

void draw_button(services::Services& services, const Button& button) {
  draw(services, button.sprite, button.x, button.y);
}

void draw_buttons(services::Services& services, const GameState& state) {
  draw_button(services, kUndoButton);
  draw_button(services, state.option(kOptCompaction) ? kCompactionButton : kCompactionOff);
  draw_button(services, end_button(state));
  draw_button(services, kStatisticsButton);
}

void draw_mode_panel(services::Services& services, const GameState& state) {
  if (!state.option(kOptCompetition)) {
    draw(services, kPlateSprites.plain, kPanelX, kModePanelY);
    return;
  }
  draw(services, kPlateSprites.display, kPanelX, kModePanelY);
  draw_button(services, kLevelLabel);
  int level = level_index(state.level_pointer(), level_pointer_base(services.display.program().id));
  services::draw_number(services, static_cast<std::uint16_t>(level));
}

void draw_score_panel(services::Services& services, const GameState& state) {
  if (!state.option(kOptScore)) {
    draw(services, kCoverSprite, kScorePanelX, kScorePanelY);
    return;
  }
  draw_score_background(services);
  draw_gauges(services, state, false);
}

void draw_score_background(services::Services& services) {
  draw(services, kScoreBackgroundSprite, kScorePanelX, kScorePanelY);
}

void redraw_gauges(services::Services& services, const GameState& state) {
  draw_gauges(services, state, true);
}

void draw_bankrupt_marker(services::Services& services) {
  draw(services, kBankruptMarkerSprite, kBankruptX, kBankruptY);
}

void draw_reserve_over_cover(services::Services& services, const GameState& state, int slot_count,
                             Painter& painter) {
  draw(services, kCoverSprite, kReserveLeft, kReserveTop);
  if (!state.option(kOptReserve)) return;
  for (int slot = 0; slot < slot_count; ++slot) painter.draw_slot(slot, state.reserve(slot));
}

void draw_statistics(services::Services& services, const TileCount& count) {
  draw_score_background(services);
  for (int colour = 6; colour >= 1; --colour) {
    int y = kStatisticsBottomRow - kStatisticsRowStep * (6 - colour);
    draw(services, colour_marker_sprite(colour), kColourMarkerX, y);
    int tiles = count.per_colour[static_cast<std::size_t>(colour - 1)];
    const std::array<int, 3> digits{tiles / 100 % 10, tiles / 10 % 10, tiles % 10};
    bool leading = true;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (digits[i] != 0) leading = false;
      draw(services, leading ? kBlankSmallDigitSprite : small_digit_sprite(digits[i]),
           kCountDigitX[i], y);
    }
  }
}

void draw_settlement(services::Services& services, std::uint16_t shown) {
  draw(services, kPlateSprites.display, kPanelX, kModePanelY);
  draw_button(services, kResultLabel);
  services::draw_number(services, shown);
}

}  // namespace play::panel
