// The garage's orbit camera: restores yaw, pitch and zoom at start and keeps turning slowly by
// itself (0.01 degrees per frame added to the yaw speed before the touches).
#pragma once

#include "vehicle/cameras/OrbitCamera.h"

class garageOrbit1 : public OrbitCamera {
  RD_COMPONENT(garageOrbit1)
 public:
  static void describe(rd::Describe<garageOrbit1>& d);
  void onStart() override;

 protected:
  float autoTurn() const override { return 0.01f; }
};
