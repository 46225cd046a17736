// A plain follow camera for the test drive: stays behind and above the car, looking at it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class ChaseCamera : public rd::Component {
  RD_COMPONENT(ChaseCamera)
 public:
  static void describe(rd::Describe<ChaseCamera>& d);

  rd::ObjectRef target;   ///< the car followed; none: the camera stays put
  float distance = 8.0f;  ///< metres behind the target
  float height = 3.2f;    ///< metres above the target
  float rate = 4.0f;      ///< 1/s, how fast the camera catches up

  void onLateUpdate() override;
};
