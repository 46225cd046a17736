// Key map and synthetic touches.
#include "app/DesktopKeys.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/ui/Widget.h"

namespace app {

const std::vector<KeyBinding>& keyBindings() {
  static const std::vector<KeyBinding> bindings = {
      {rd::GameKey::Up, "Up / W", "gazSprite", false, "gas"},
      {rd::GameKey::Down, "Down / S", "frenSprite", false, "brake"},
      {rd::GameKey::Left, "Left / A", "left", false, "steer left (tilts the phone in tilt mode)"},
      {rd::GameKey::Right, "Right / D", "right", false,
       "steer right (tilts the phone in tilt mode)"},
      {rd::GameKey::Gear, "Space / G", "vitesSprite", true, "gear: drive or reverse"},
  };
  return bindings;
}

std::string keyHelpText() {
  std::string text;
  for (const KeyBinding& b : keyBindings()) text += std::string(b.keys) + ": " + b.action + "\n";
  text += "Escape: back\nF1 / H: this help\nF3: frame time\nF11: full screen";
  return text;
}

void DesktopKeys::apply(rd::Engine& engine, const std::vector<rd::KeyEvent>& events) {
  rd::Input& input = engine.services().input();
  for (int finger : tapsToRelease_) input.touchUp(finger);
  tapsToRelease_.clear();
  const auto& bindings = keyBindings();
  for (const rd::KeyEvent& e : events) {
    // Left and right also tilt the emulated phone by 0.5 g, for the tilt control.
    if (e.key == rd::GameKey::Left || e.key == rd::GameKey::Right) {
      float dir = e.key == rd::GameKey::Left ? -1.0f : 1.0f;
      tilt_ += e.down ? dir : -dir;
      input.setAcceleration({0.5f * std::clamp(tilt_, -1.0f, 1.0f), -1.0f, 0.0f});
    }
    for (size_t i = 0; i < bindings.size(); ++i) {
      const KeyBinding& b = bindings[i];
      if (b.key != e.key) continue;
      int finger = kFirstFinger + static_cast<int>(i);
      if (!e.down) {
        if (!b.tap) input.touchUp(finger);
        continue;
      }
      rd::GameObject* o = engine.find(b.widget);
      rd::Widget* w = o ? o->getComponent<rd::Widget>() : nullptr;
      if (!w) continue;
      input.touchDown(finger, w->rect.centreX(), w->rect.centreY());
      if (b.tap) tapsToRelease_.push_back(finger);
    }
  }
}

}  // namespace app
