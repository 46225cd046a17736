// Registers the component types of the menu scene (main menu, garage, level grid, paint).
#include "content/scenes/TypeGroups.h"
#include "menu/LevelCell.h"
#include "menu/LevelGrid.h"
#include "menu/MaterialTextureMemory.h"
#include "menu/levelButton.h"
#include "menu/materialColorMemory.h"
#include "platform/engine/TypeInfo.h"

namespace content {

void registerMenuTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  // Level grid and paint.
  r.add(LevelGrid::staticType());
  r.add(LevelCell::staticType());
  r.add(levelButton::staticType());
  r.add(materialColorMemory::staticType());
  r.add(MaterialTextureMemory::staticType());
}

}  // namespace content
