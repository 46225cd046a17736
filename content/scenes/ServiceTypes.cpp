// Registers the component types of the services (update check, crash listener).
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"

namespace content {

void registerServiceTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
}

}  // namespace content
