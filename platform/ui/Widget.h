// Widgets of the engine UI: a screen rectangle, a draw depth and an opacity.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace rd {

class Engine;

// Screen pixels from the top-left corner, y downwards, at the headless or window size.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  float centreX() const { return x + width * 0.5f; }
  float centreY() const { return y + height * 0.5f; }
};

class Widget : public Component {
 public:
  ScreenRect rect;
  int depth = 0;         ///< higher draws on top and is hit first
  float opacity = 1.0f;  ///< 0..1
  Color color;
};

// The topmost active widget of type T under a screen point, or null.
template <class T>
T* widgetAt(Engine& engine, float x, float y);

}  // namespace rd

#include "platform/engine/Engine.h"

namespace rd {

template <class T>
T* widgetAt(Engine& engine, float x, float y) {
  T* best = nullptr;
  for (T* w : engine.findComponents<T>())
    if (w->isActiveAndEnabled() && w->rect.contains(x, y) && (!best || w->depth >= best->depth))
      best = w;
  return best;
}

}  // namespace rd
