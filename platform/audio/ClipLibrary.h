// Clips by name: the generated ones ("engine", "crash", "gear", "reverse_beep", "music"), each made
// on first use and then kept, and any clip the game adds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rd {

using ClipPtr = std::shared_ptr<const AudioClip>;

// Null for an unknown name. Thread-safe, so a worker may make the clips ahead of time.
ClipPtr findClip(std::string_view name);
// Makes every generated clip now (for a loading screen or a worker thread).
void prepareClips();
// Adds or replaces the clip of that name; a clip with no name is refused (false).
bool addClip(ClipPtr clip);
const std::vector<std::string>& generatedClipNames();

}  // namespace rd
