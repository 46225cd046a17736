// The pieces every level needs, checked once its fields are set: the spawn point, a finish
// volume, and random floors that can always dress their floors.
#pragma once

#include <functional>
#include <string>

namespace rd {
class GameObject;
}

// Empty when the level is complete, else "object '<path>', component '<type>', field '<name>':
// ..." or a message about the level as a whole. `pathOf` names an object inside the level.
std::string checkLevelPieces(const rd::GameObject& root,
                             const std::function<std::string(const rd::GameObject&)>& pathOf);
