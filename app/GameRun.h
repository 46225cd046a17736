// Runs the game from its start scene with the chosen backends until quit or --seconds.
#pragma once

#include "app/RunOptions.h"

namespace app {

// Returns the process exit status.
int runGame(const RunOptions& options);

}  // namespace app
