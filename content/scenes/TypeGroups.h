// Component types by subsystem, each group registered by its own file so that subsystems add
// their types without touching one shared list.
#pragma once

namespace content {

void registerLevelPlayTypes();  ///< content/scenes/LevelPlayTypes.cpp
void registerMenuTypes();       ///< content/scenes/MenuTypes.cpp
void registerSettingsTypes();   ///< content/scenes/SettingsTypes.cpp
void registerServiceTypes();    ///< content/scenes/ServiceTypes.cpp

}  // namespace content
