// The solid edge of a level: the drawn ground past a horizon plane's rim is a collider named
// "OutOfBounds", so a car that reaches it stops on it and fails there, as it looks.
#pragma once

#include <string_view>

namespace rd {
class GameObject;
}

// The name of the edge's pieces: not a contact the car may touch, and the object a fall off the
// course is reported against.
inline constexpr std::string_view kLevelEdgeName = "OutOfBounds";

// Adds four slabs around the plane `plane` (of `width` by `depth` local metres, its surface at
// local y 0) as its children: 1 m deep under the surface like the plane's own slab, and out to
// the horizon ground's reach. They hold no renderer: the horizon ground draws them.
void addLevelEdge(rd::GameObject& plane, float width, float depth);

// Whether `object` is a piece of a level's edge.
bool isLevelEdge(const rd::GameObject& object);
