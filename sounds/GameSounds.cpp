// The game's clip names and the recipe behind each.
#include "sounds/GameSounds.h"

namespace sounds {

std::vector<rd::ClipRecipe> gameSounds() {
  return {{"engine", makeEngineClip},
          {"crash", makeCrashClip},
          {"gear", makeGearClip},
          {"reverse_beep", makeReverseBeepClip},
          {"music", makeMusicClip}};
}

}  // namespace sounds
