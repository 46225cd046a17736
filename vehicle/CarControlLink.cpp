// Reading the touch control's outputs for the car.
#include "vehicle/CarControlLink.h"

#include "platform/engine/GameObject.h"

#if __has_include("vehicle/direksiyon_v1.h")
#include "vehicle/direksiyon_v1.h"
#define RAMPDRIVE_HAS_CONTROL 1
#endif

void CarControlLink::bind(rd::GameObject* control) {
  rd::Component* found = nullptr;
#ifdef RAMPDRIVE_HAS_CONTROL
  if (control) found = control->getComponent<direksiyon_v1>();
#else
  (void)control;
#endif
  ref_.assign(found);
}

CarControls CarControlLink::read() const {
  CarControls c;
#ifdef RAMPDRIVE_HAS_CONTROL
  if (auto* d = dynamic_cast<direksiyon_v1*>(component())) {
    c.difAngle = d->difAngle;
    c.gazStatus = d->gazStatus;
    c.frenStatus = d->frenStatus;
    c.gearStatus = d->gearStatus;
  }
#endif
  return c;
}
