// The lowest solid ground of a built level: where a car that left the course has fallen past
// every piece it could still land on.
#pragma once

#include <optional>

namespace rd {
class GameObject;
}

// World y (metres) of the lowest point of any solid, static collider under `root` (the level's
// placed copy); none when the level has no such collider.
std::optional<float> lowestGround(const rd::GameObject& root);
