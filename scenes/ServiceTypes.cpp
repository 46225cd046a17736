// Registers the component types of the services (update check, crash listener).
#include "platform/engine/TypeInfo.h"
#include "scenes/TypeGroups.h"
#include "services/crash/UseOfCrashListner.h"
#include "services/update/autoUpdate.h"

namespace content {

void registerServiceTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
  r.add(autoUpdate::staticType());
  r.add(UseOfCrashListner::staticType());
}

}  // namespace content
