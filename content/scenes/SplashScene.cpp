// "Splash": the game's title on a dark screen for 3 seconds.
#include "content/scenes/Scenes.h"
#include "content/scenes/UiHelpers.h"
#include "level/SplashController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"

namespace content {

// Builds the splash from the screen size read once at the start: a controller object, a
// full-screen panel and two centred texts.
void buildSplashScene(rd::SceneBuilder& b) {
  rd::ScreenSize s = b.engine().services().screen;
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  b.create("SplashController").addComponent<SplashController>();
  panel(b, "Background", nullptr, {0, 0, w, h}, {0.05f, 0.06f, 0.09f, 1}, 0);
  // Positions scale but heights are fixed: at 720 high the title spans 288 to 378 and the subtitle
  // starts at 403.
  label(b, "Title", nullptr, {w * 0.2f, h * 0.40f, w * 0.6f, 90}, "RAMPDRIVE", 80, 1);
  label(b, "Subtitle", nullptr, {w * 0.2f, h * 0.56f, w * 0.6f, 40}, "ramps · jumps · stunts", 28,
        1);
}

}  // namespace content
