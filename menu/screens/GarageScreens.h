// The garage's screens on top of the showroom: the coin bar, the main panel and the car
// selection, wired to the garage `MainMenu` and the panel menu `mainmenu`.
#pragma once

namespace rd {
class GameObject;
class SceneBuilder;
}  // namespace rd
class MainMenu;
class mainmenu;

namespace content {

// Fills the garage's fields (panels, price labels, buttons, messages, coin text) and builds the
// controls; `settings` carries PlaySettings for the paint buttons.
void buildGarageScreens(rd::SceneBuilder& b, MainMenu& garage, mainmenu& menu,
                        rd::GameObject& settings);

}  // namespace content
