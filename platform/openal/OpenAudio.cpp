// Opens the sound device through OpenAL, or falls back to silence.
#include "platform/openal/OpenAudio.h"
#include "platform/headless/NullAudio.h"
#include "platform/openal/OpenAlAudio.h"

namespace rd {

std::unique_ptr<AudioBackend> openAudio(AudioOutput output) {
  if (output == AudioOutput::Device)
    if (auto device = OpenAlAudio::open()) return device;
  return std::make_unique<NullAudio>();
}

}  // namespace rd
