// The scenes of the game in build order (index 0 is the start scene) and the component types
// that scene data may name.
#pragma once

namespace rd {
class Engine;
}

namespace content {

inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainScene = "main";
inline constexpr const char* kGamePlayScene = "game_play";

// Adds the four scenes to the engine's build list.
void addBuildList(rd::Engine& engine);
// Registers every component type by name (for data and tools): the engine's and those of each
// game folder, by the folder's own registerTypes (<folder>/<Folder>Types.h).
void registerComponentTypes();

}  // namespace content
