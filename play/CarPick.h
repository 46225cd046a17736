// A forced car for the level start, for runs that must try one model (the level check); the
// normal start picks one of the cars at random.
#pragma once

#include <string>

// Empty (the default): the level start picks at random. A model name: that car is driven; the
// random draw still happens, so every later random choice stays as the seed makes it.
void forceCarPick(std::string modelName);
const std::string& forcedCarPick();
