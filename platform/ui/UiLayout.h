// The layout pass: computes every active widget's screen rectangle from its hierarchy and anchor.
#pragma once

#include <vector>

#include "platform/ui/Widget.h"

namespace rd {

class Engine;
class GameObject;

inline constexpr float kUiReferenceHeight = 720.0f;  ///< UI units from screen bottom to top

// Screen pixels per UI unit at the current screen size.
float uiScale(const Engine& engine);

// The stored larger-UI choice (0..2) and its factor for touch widgets and texts: 1, 1.15, 1.3
// (anything else reads as 1). The layout lowers it per screen where the targets would not fit.
inline constexpr const char* kUiScaleKey = "UISCALE";
float chosenUiGrowth(int step);

// Runs once per frame (before drawing and hit tests): lays out every active widget and renumbers
// the draw order (depth first, then hierarchy order). Fills `order` (when given) with the active
// widgets bottom to top.
void layoutUi(Engine& engine, std::vector<Widget*>* order = nullptr);

// Lays out one object's subtree at once from its parents' current placement.
void layoutSubtree(GameObject& object);

// The topmost active widget with a collider under a screen point (following its rotation and any
// scroll-view clipping), or null.
Widget* uiRaycast(Engine& engine, float x, float y);

// Whether a screen point is inside the widget's rectangle, turned with the widget.
bool widgetContains(const Widget& widget, float x, float y);

}  // namespace rd
