// The graphics quality chosen in the settings ("QUALITY") as the quality in use: applied when
// the game starts, so the level in use and the settings' pop-up agree from the first frame.
#pragma once

namespace rd {
class Engine;
}

namespace settings {

// Applies the stored "QUALITY" (default 0, the first level) to the engine's render settings and
// traces it as a "quality" event.
void applyStoredQuality(rd::Engine& engine);

}  // namespace settings
