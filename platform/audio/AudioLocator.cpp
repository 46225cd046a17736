// The installed audio backend, the listener's volume and the choice of backend for a run.
#include <algorithm>
#include <atomic>

#include "platform/api/Audio.h"
#include "platform/headless/NullAudio.h"
#include "platform/openal/OpenAlAudio.h"

namespace rd {

namespace {

AudioBackend* installed = nullptr;
std::atomic<uint64_t> generation{1};
float master = 1.0f;

AudioBackend& builtIn() {
  static NullAudio backend;
  return backend;
}

}  // namespace

AudioBackend& audio() {
  return installed != nullptr ? *installed : builtIn();
}

void setAudio(AudioBackend* backend) {
  installed = backend;
  generation.fetch_add(1);
  audio().setMasterGain(master);
}

uint64_t audioGeneration() {
  return generation.load();
}

void setMasterVolume(float volume) {
  master = std::clamp(volume, 0.0f, 1.0f);
  audio().setMasterGain(master);
}

float masterVolume() {
  return master;
}

std::unique_ptr<AudioBackend> openAudio(AudioOutput output) {
  if (output == AudioOutput::Device)
    if (auto device = OpenAlAudio::open()) return device;
  return std::make_unique<NullAudio>();
}

}  // namespace rd
