// Switches the shadows of the light on its object after the real-time shadow setting ("RTS").
#pragma once

#include "platform/engine/Component.h"

class setRTS : public rd::Component {
  RD_COMPONENT(setRTS)
 public:
  static void describe(rd::Describe<setRTS>&) {}

  // Before the first frame: "RTS" 0 → soft shadows, anything else → none.
  void onStart() override;
};
