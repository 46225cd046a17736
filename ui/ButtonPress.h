// What the in-play buttons share: hearing their own button's clicks, the half-transparent press
// look, and asking an object found by name to run an operation.
#pragma once

#include <string_view>

namespace rd {
class Component;
class GameObject;
}  // namespace rd

namespace hud {

inline constexpr double kPressDelay = 0.25;     ///< seconds from the tap to the action
inline constexpr float kPressedOpacity = 0.5f;  ///< widget opacity while pressed, 0..1

// The toolkit tells a button's components of a click by the by-name message "OnClick" to the
// button's own object. This adds that binding to the Button on the component's object unless the
// scene already did, so components never need a hand-made binding and never run twice.
void hearOwnClicks(rd::Component& c);

// Sets the opacity of the widget on the component's object (none there: nothing happens).
void setOwnOpacity(rd::Component& c, float opacity);

// The active object of that name, messaged with `op`; false (and no log line) when there is no
// such object, so a missing target leaves the press at its look.
bool messageByName(rd::Component& c, std::string_view objectName, std::string_view op,
                   rd::GameObject** found = nullptr);

}  // namespace hud
