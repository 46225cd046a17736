// The game's sounds, synthesised at start-up instead of shipped as files.
#pragma once

#include "platform/audio/AudioClip.h"

namespace rd {

// Looping engine tone at idle pitch (a 50 Hz firing note); the car raises the pitch with speed.
AudioClip makeEngineClip();
// One-shot impact: a noise burst over a low thump, decaying to silence.
AudioClip makeCrashClip();
// One-shot mechanical click of a gear change.
AudioClip makeGearClip();
// Looping reversing beep: half a second on, half a second off.
AudioClip makeReverseBeepClip();
// Looping 32 s tune: chords, bass, drums and a melody at 120 beats a minute.
AudioClip makeMusicClip();

}  // namespace rd
