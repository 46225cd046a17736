// Registers the component types of the game scene's level play (controller, buttons, contact
// rules).
#include "content/play/CameraPivotFollow.h"
#include "content/play/ChosenCarPaint.h"
#include "content/scenes/TypeGroups.h"
#include "level/GUIButton.h"
#include "level/RoutePoint.h"
#include "level/bybutton.h"
#include "level/guiAnm_panel.h"
#include "level/inplayButtons.h"
#include "level/levelControl.h"
#include "level/levelLB.h"
#include "level/myCollTrigger.h"
#include "level/pauseButton.h"
#include "level/settingbutton.h"
#include "level/skipbutton.h"
#include "platform/engine/TypeInfo.h"
#include "vehicle/CarPlay.h"

namespace content {

// Adds the components used while a level is played to the shared type registry, which it fetches
// itself. registerComponentTypes() calls it along with the other groups, so a type added here
// needs no further line there.
void registerLevelPlayTypes() {
  auto& r = rd::TypeRegistry::get();
  // These first six come from the play, level and vehicle folders: the group follows where a
  // component is used, not where its class lives.
  r.add(levelControl::staticType());
  r.add(myCollTrigger::staticType());
  r.add(CameraPivotFollow::staticType());
  r.add(ChosenCarPaint::staticType());
  r.add(CarPlay::staticType());
  r.add(RoutePoint::staticType());
  // In-play buttons and HUD.
  r.add(pauseButton::staticType());
  r.add(settingbutton::staticType());
  r.add(inplayButtons::staticType());
  r.add(skipbutton::staticType());
  r.add(levelLB::staticType());
  r.add(GUIButton::staticType());
  r.add(bybutton::staticType());
  r.add(guiAnm_panel::staticType());
}

}  // namespace content
