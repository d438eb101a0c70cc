#pragma once
// Runs the game: sets up the services for this run, opens the start scene and
// steps the world until it quits.

#include "app/Options.h"

namespace Quellmarch::App {

int RunGame(const Options& options);

}  // namespace Quellmarch::App
