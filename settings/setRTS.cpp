// The light's shadow switch.
#include "settings/setRTS.h"

#include "platform/api/PreferenceStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/render/Light.h"
#include "state/PrefKeys.h"

RD_DEFINE_COMPONENT(setRTS)

void setRTS::onStart() {
  rd::Light* light = gameObject().getComponent<rd::Light>();
  if (!light) return;
  light->shadows = services().prefs().getInt(rd::PrefKeys::RTS, 0) == 0 ? rd::LightShadows::Soft
                                                                        : rd::LightShadows::None;
}
