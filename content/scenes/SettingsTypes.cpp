// Registers the component types of the settings screens and the sound switches.
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"
#include "settings/SoundOnOFF.h"
#include "settings/setMusic.h"
#include "settings/sfx.h"

namespace content {

void registerSettingsTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  // Music and sound-effect switches.
  r.add(SoundOnOFF::staticType());
  r.add(setMusic::staticType());
  r.add(sfx::staticType());
}

}  // namespace content
