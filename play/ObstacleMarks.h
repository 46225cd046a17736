// Marks that do not rely on colour, for players who cannot tell red from green: with
// "MARKOBSTACLES" 1 every obstacle (a solid body the car must not touch) is drawn with diagonal
// stripes, and every moving prop (lifts, turntables, gates) with chevrons, over its own colour.
#pragma once

#include <cstddef>

namespace rd {
class Engine;
class GameObject;
}  // namespace rd

// Puts the marks on the level's objects (not on `car` and its parts); returns how many objects
// were marked. The striped looks are copies: the level's shared materials keep their look.
size_t markObstacles(rd::Engine& engine, const rd::GameObject* car);
