// The press pattern of the in-play buttons: a click turns the button half transparent, and
// 0.25 s later it is opaque again and the button's action runs.
#pragma once

#include "platform/engine/Component.h"

class PressButton : public rd::Component {
 public:
  void onCreated() override;
  void OnClick() { onPress(); }
  // Each press schedules its own "exitPress": two taps within 0.25 s run the action twice.
  void onPress();
  void exitPress();

 protected:
  virtual void act() = 0;  ///< the action, run by exitPress

  template <class T>
  static void describePress(rd::Describe<T>& d) {
    d.op("OnClick", &T::OnClick).op("onPress", &T::onPress).op("exitPress", &T::exitPress);
  }
};
