// Desktop play without a touchscreen: keys hold the on-screen gas, brake, left and right
// controls and tap the gear, as synthetic touches on those widgets, so the game sees only touches.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/SdlWindow.h"

namespace rd {
class Engine;
}

namespace app {

struct KeyBinding {
  rd::GameKey key;
  const char* keys;    ///< what the help overlay shows
  const char* widget;  ///< the object whose widget the key presses
  bool tap;            ///< true: a short tap; false: held while the key is down
  const char* action;  ///< what the help overlay says it does
};

// The key map, also shown in the help overlay.
const std::vector<KeyBinding>& keyBindings();
std::string keyHelpText();

class DesktopKeys {
 public:
  static constexpr int kFirstFinger = 100;  ///< synthetic touches use fingers from here

  // Turns this frame's key events into touches; call in the input stage after the window's events.
  void apply(rd::Engine& engine, const std::vector<rd::KeyEvent>& events);

 private:
  std::vector<int> tapsToRelease_;
  float tilt_ = 0;  ///< -1 left key held, +1 right key held
};

}  // namespace app
