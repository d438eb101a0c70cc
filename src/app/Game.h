#pragma once
// Runs the game: sets up the services for this run, opens the start scene and
// steps the world until it quits.

#include "app/Options.h"

namespace Quellmarch::App {

// Exit code when another game holds the data folder.
inline constexpr int kExitDataFolderBusy = 3;

// 0 on a clean quit; 1 when start-up fails; kExitDataFolderBusy.
int RunGame(const Options& options);

}  // namespace Quellmarch::App
