// Registers the component types of the menu scene (main menu, garage, level grid, paint).
#include "menu/ExitControl.h"
#include "menu/LevelCell.h"
#include "menu/LevelGrid.h"
#include "menu/MainMenu.h"
#include "menu/MenuReturn.h"
#include "menu/levelButton.h"
#include "menu/mainmenuPanels.h"
#include "menu/sceneManager.h"
#include "platform/engine/TypeInfo.h"
#include "scenes/TypeGroups.h"
#include "settings/paint/MaterialTextureMemory.h"
#include "settings/paint/materialColorMemory.h"
#include "settings/paint/setcolorBUtton.h"

namespace content {

void registerMenuTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  // Main menu and garage.
  r.add(mainmenu::staticType());
  r.add(ExitControl::staticType());
  r.add(MainMenu::staticType());
  r.add(sceneManager::staticType());
  r.add(MenuReturn::staticType());
  // Level grid and paint.
  r.add(LevelGrid::staticType());
  r.add(LevelCell::staticType());
  r.add(levelButton::staticType());
  r.add(setcolorBUtton::staticType());
  r.add(materialColorMemory::staticType());
  r.add(MaterialTextureMemory::staticType());
}

}  // namespace content
