// "test_drive": a flat course with ramps and a jump for driving one car model with the game's
// own controls (rampdrive --test-drive [--car NAME]).
#pragma once

#include <string>

#include "platform/engine/SceneManager.h"

namespace content {

inline constexpr const char* kTestDriveScene = "test_drive";

// The model the next test drive builds; an unknown or empty name means the first model.
void setTestDriveCar(std::string name);
const std::string& testDriveCar();

// Where the car starts (body origin, world metres) and which way it faces (+z).
inline constexpr float kTestDriveStartZ = -250.0f;

void buildTestDriveScene(rd::SceneBuilder& b);

}  // namespace content
