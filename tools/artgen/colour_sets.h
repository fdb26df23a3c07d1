// The colours the artwork is drawn in. Each of the game's colour sets has its own roles, and a
// sprite is drawn in the roles of its sheet's set; each target decides how a role shows on its
// screen (tools/artgen/targets.h).
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

// The screens that share colours: every sheet is shown in one of them.
enum class ColourSet { kPlay, kMenus, kLogo, kSwap };

// The same in every set: what a transparent draw leaves out.
inline constexpr Colour kClear = 0;

// The play screen: tiles, the side panel, the font and the dialog buttons.
namespace play_colours {

enum Role : Colour {
  kTileFace1 = 1,
  kTileShade1,
  kTileFace2,
  kTileShade2,
  kTileFace3,
  kTileShade3,
  kTileFace4,
  kTileShade4,
  kTileFace5,
  kTileShade5,
  kTileFace6,
  kTileShade6,
  kInk,         // black: outlines, lettering, grid lines, empty cells and displays
  kHighlight,   // white
  kPaper,       // cream: dialog buttons and the disk prompts
  kPaperShade,  // the shade of the dialog buttons
  kMetal,       // grey: the plates and frames of the play screen
  kMetalShade,  // their shade, and the grooves of empty cells
  kMarkGlow,    // yellow, inside the white frame of the cell mark
  kBackdrop,    // the deep blue of the play-screen backdrop, dithered with ink
  kDisplayInk,  // lit segments and labels on the side panel's displays
  kAlarm,       // red: the end flag and the bankrupt marker
  kAlarmGlow,   // the bankrupt marker's shine
  kAccent,      // blue: the undo arrow, the dialog titles, a pressed button's label
};

// Tile colour c (1 to 6): a light face and a darker shade.
constexpr Role tile_face(int colour) {
  return static_cast<Role>(kTileFace1 + 2 * (colour - 1));
}
constexpr Role tile_shade(int colour) {
  return static_cast<Role>(kTileShade1 + 2 * (colour - 1));
}

}  // namespace play_colours

// The menus: main menu, settings and colours screens.
namespace menu_colours {

enum Role : Colour {
  kBlack = 1,  // shown by opaque pictures only: the 16-colour target draws it as colour 0
  kTileHue1,
  kTileHue2,
  kTileHue3,
  kTileHue4,
  kTileHue5,
  kTileHue6,
  kFace,       // silver: buttons and boxes
  kShade,      // grey: their lower bevels
  kInk,        // dark grey: outlines, and lettering in transparent sprites
  kHighlight,  // white
  // A cyan ramp from dark to light, for the background and the panels.
  kRamp1,
  kRamp2,
  kRamp3,
  kRamp4,
  kRamp5,
  kRamp6,
  // The colours of the icons.
  kGreen,
  kYellow,
  kRed,
  kBlue,
};

inline constexpr Role kRamp[6] = {kRamp1, kRamp2, kRamp3, kRamp4, kRamp5, kRamp6};

// Tile colour c (1 to 6) as the menus show it.
constexpr Role tile_hue(int colour) {
  return static_cast<Role>(kTileHue1 + (colour - 1));
}

}  // namespace menu_colours

// The logo picture: greys, teals, browns and purples on a light grey ground.
namespace logo_colours {

enum Role : Colour {
  kGround = 1,  // light grey
  kTealDark,
  kTeal,
  // Tan to red-orange.
  kWarm1,
  kWarm2,
  kWarm3,
  kWarm4,
  // Blues and purples, light to dark.
  kBlue1,
  kBlue2,
  kBlue3,
  kPurple1,
  kPurple2,
  kPurple3,
  kPurple4,
  kPurple5,
  kBlack,
};

}  // namespace logo_colours

// The swap picture: purples, teals, reds and yellows.
namespace swap_colours {

enum Role : Colour {
  kPurple = 1,
  kDarkPurple,
  // Teals and blues, light to dark.
  kTeal1,
  kTeal2,
  kTeal3,
  kBlue1,
  kBlue2,
  kBlue3,
  kPink,
  kRed,
  kDarkRed,
  kLightGrey,
  kYellow,
  kOchre,
  kBlack,
};

}  // namespace swap_colours

}  // namespace artgen
