// The game's clip names and the recipe behind each.
#include "sounds/GameSounds.h"

namespace sounds {

namespace {
double seconds(size_t frames) {
  return static_cast<double>(frames) / rd::synth::kRate;
}
}  // namespace

std::vector<rd::ClipRecipe> gameSounds() {
  return {{"engine", makeEngineClip, seconds(kEngineFrames)},
          {"crash", makeCrashClip, seconds(kCrashFrames)},
          {"gear", makeGearClip, seconds(kGearFrames)},
          {"reverse_beep", makeReverseBeepClip, seconds(kReverseBeepFrames)},
          {"music", makeMusicClip, seconds(kMusicFrames)}};
}

}  // namespace sounds
