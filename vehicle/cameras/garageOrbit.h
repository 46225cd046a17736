// The game scene's orbit camera (on the object "center"): the level controller switches it with
// enorbit. It restores only the zoom at start; yaw and pitch keep their set-up values.
#pragma once

#include "vehicle/cameras/OrbitCamera.h"

class garageOrbit : public OrbitCamera {
  RD_COMPONENT(garageOrbit)
 public:
  static void describe(rd::Describe<garageOrbit>& d);
  void onStart() override;
};
