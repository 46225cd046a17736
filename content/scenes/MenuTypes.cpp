// Registers the component types of the menu scene (main menu, garage, level grid, paint).
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"

namespace content {

void registerMenuTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
}

}  // namespace content
