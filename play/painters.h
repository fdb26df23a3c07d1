// The painter of each entry of the table of shapes, by shape number: the drawing half of a
// shape, kept beside the painters so that the table and the rules need no screen.
#pragma once

#include <memory>

#include "play/game_state.h"
#include "play/painter.h"
#include "play/shapes.h"
#include "services/services.h"

namespace play {

// Makes the painter of the entry's board, drawing `state`.
using PainterMaker = std::unique_ptr<Painter> (*)(services::Services& services,
                                                  const GameState& state, const ShapeEntry& entry);

// Every value of the two bits has a maker.
PainterMaker painter_maker(int shape);

}  // namespace play
