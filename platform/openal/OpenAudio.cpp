// The choice of audio backend for a run: the sound device through OpenAL, or silence.
#include "platform/api/Audio.h"
#include "platform/headless/NullAudio.h"
#include "platform/openal/OpenAlAudio.h"

namespace rd {

std::unique_ptr<AudioBackend> openAudio(AudioOutput output) {
  if (output == AudioOutput::Device)
    if (auto device = OpenAlAudio::open()) return device;
  return std::make_unique<NullAudio>();
}

}  // namespace rd
