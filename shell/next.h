// Where control goes when a screen is done: the screens hand over instead of returning, so one
// loop in the entry dispatches on this and the stack never grows.
#pragma once

namespace shell {

enum class Next {
  kMainMenu,
  kStartButton,
  kNewGame,
  // A new game whose button has already come up.
  kNewGameReleased,
  kContinueGame,
  kEndOfGame,
  kBackToMenu,
  kNextLevel,
  kSettings,
  kColourScreen,
  kSaveDialog,
  kLoadDialog,
  kQuit,
  // An image file the program needs could not be loaded: it ends with a failure status.
  kFailed,
};

}  // namespace shell
