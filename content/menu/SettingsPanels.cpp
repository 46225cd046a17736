// The settings screens' widgets and components, laid out in UI units.
#include "content/menu/SettingsPanels.h"

#include "platform/engine/GameObject.h"

namespace content {

// Creates the bare named objects of the settings screens, with no components added here. The main
// panel starts inactive, and the unnamed last parameter is ignored.
rd::GameObject& buildMainSettingsPanel(rd::SceneBuilder& b, rd::GameObject* parent,
                                       rd::GameObject*) {
  rd::GameObject& panel = b.create("settingPanel", parent);
  panel.setActive(false);
  return panel;
}

// Returns the screen passed in, not one of the two children it creates.
rd::GameObject& buildGameSettingsContent(rd::SceneBuilder& b, rd::GameObject& screen) {
  b.create("playsettingPanel", &screen);
  b.create("PlaySettingsPanel", &screen);
  return screen;
}

rd::GameObject& buildPlaySettingsButtons(rd::SceneBuilder& b, rd::GameObject* parent) {
  return b.create("PlaySettingsButtons", parent);
}

}  // namespace content
