// Registers the component types of the game scene's level play (controller, buttons, contact
// rules).
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"

namespace content {

void registerLevelPlayTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
}

}  // namespace content
