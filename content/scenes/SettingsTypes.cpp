// Registers the component types of the settings screens and the sound switches.
#include "content/scenes/TypeGroups.h"
#include "platform/engine/TypeInfo.h"

namespace content {

void registerSettingsTypes() {
  [[maybe_unused]] auto& r = rd::TypeRegistry::get();
}

}  // namespace content
