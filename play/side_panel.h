// The side panel every board shares: its click areas, buttons, mode panel, score gauges and
// statistics overlay, all drawn from des3. Callers hide the pointer around every drawing here.
#pragma once

#include <cstdint>

#include "play/game_state.h"
#include "play/painter.h"
#include "play/panel_areas.h"
#include "play/panel_sprites.h"
#include "play/rules.h"
#include "services/services.h"

namespace play::panel {

// A button in its raised look; its three pressed frames are the sprites after it.
struct Button {
  int sprite;
  int x;
  int y;
};

inline constexpr Button kUndoButton{kButtonSprites.undo, 208, 91};
inline constexpr Button kCompactionButton{kButtonSprites.compaction, 208, 111};
inline constexpr Button kStatisticsButton{kButtonSprites.statistics, 264, 111};
Button end_button(const GameState& state);

// The top-left corner of the reserve area, where its cover goes.
inline constexpr int kReserveLeft = 208;
inline constexpr int kReserveTop = 132;

void draw_button(services::Services& services, const Button& button);
// Undo, compaction (or its off look), end and statistics.
void draw_buttons(services::Services& services, const GameState& state);
// Training label, or the competition frame with the level number.
void draw_mode_panel(services::Services& services, const GameState& state);
// The cover, or the background with the beads of the three digits.
void draw_score_panel(services::Services& services, const GameState& state);
// The background alone, every bead gone.
void draw_score_background(services::Services& services);
// Each column's beads from the bottom, then empty beads up to ten positions.
void redraw_gauges(services::Services& services, const GameState& state);
void draw_bankrupt_marker(services::Services& services);
// For a board whose slots lie over the reserve's cover: the cover, then, when the reserve is on,
// its `slot_count` slots drawn by `painter`.
void draw_reserve_over_cover(services::Services& services, const GameState& state, int slot_count,
                             Painter& painter);
// The tiles left of each colour over the score panel.
void draw_statistics(services::Services& services, const TileCount& count);
// The competition frame with the settled result in place of the level number.
void draw_settlement(services::Services& services, std::uint16_t shown);

}  // namespace play::panel
