// "game_play" until the level controller exists: a title, the loader and a button back to the
// main menu.
#include "content/scenes/SceneLinks.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/UiHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"

namespace content {

void buildGamePlayScene(rd::SceneBuilder& b) {
  rd::ScreenSize s = b.engine().services().screen;
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  panel(b, "Background", nullptr, {0, 0, w, h}, {0.25f, 0.30f, 0.22f, 1}, 0);
  rd::GameObject& loaderObject = loader(b);
  rd::GameObject& links = b.create("SceneLinks");
  links.addComponent<SceneLinks>().loader =
      rd::Ref<loadingCode>(loaderObject.getComponent<loadingCode>());
  button(b, "MainMenu", nullptr, {w * 0.35f, h * 0.55f, w * 0.3f, 80}, "Main menu", links,
         "openMainMenu", 2);
}

}  // namespace content
