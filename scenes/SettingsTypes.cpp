// Registers the component types of the settings screens and the sound switches.
#include "platform/engine/TypeInfo.h"
#include "scenes/TypeGroups.h"
#include "settings/PlaySettings.h"
#include "settings/SettingsMenu.h"
#include "settings/SoundOnOFF.h"
#include "settings/mainsetting.h"
#include "settings/playsetting.h"
#include "settings/setMusic.h"
#include "settings/setRTS.h"
#include "settings/sfx.h"
#include "settings/smartAnchor.h"

namespace content {

void registerSettingsTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  // Settings screens.
  r.add(mainsetting::staticType());
  r.add(playsetting::staticType());
  r.add(PlaySettings::staticType());
  r.add(SettingsMenu::staticType());
  r.add(smartAnchor::staticType());
  r.add(setRTS::staticType());
  // Music and sound-effect switches.
  r.add(SoundOnOFF::staticType());
  r.add(setMusic::staticType());
  r.add(sfx::staticType());
}

}  // namespace content
