// The sound component types in the type registry.
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeInfo.h"

namespace rd {

void registerAudioTypes(TypeRegistry& registry) {
  registry.add(AudioSource::staticType());
}

}  // namespace rd
