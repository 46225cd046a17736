// The game's generated assets handed to the engine: the UI sprites to the atlas, the sound
// recipes to the clip library.
#pragma once

namespace content {

// Call once at start, before the first frame (the program, test programs, benchmarks).
void installGameAssets();

}  // namespace content
