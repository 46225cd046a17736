// Registers the component types of the services (update check, crash listener).
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"
#include "services/UseOfCrashListner.h"
#include "services/autoUpdate.h"

namespace content {

void registerServiceTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  r.add(autoUpdate::staticType());
  r.add(UseOfCrashListner::staticType());
}

}  // namespace content
