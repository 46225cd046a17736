// Component types by subsystem, each group registered by its own file so that subsystems add
// their types without touching one shared list.
#pragma once

namespace content {

void registerLevelPlayTypes();  ///< scenes/LevelPlayTypes.cpp
void registerMenuTypes();       ///< scenes/MenuTypes.cpp
void registerSettingsTypes();   ///< scenes/SettingsTypes.cpp
void registerServiceTypes();    ///< scenes/ServiceTypes.cpp

}  // namespace content
