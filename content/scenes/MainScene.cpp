// "main": the menu scene. Until the menus exist it holds a title and a button that plays the
// stored level through the loader.
#include "content/scenes/SceneLinks.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/UiHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"

namespace content {

void buildMainScene(rd::SceneBuilder& b) {
  rd::ScreenSize s = b.engine().services().screen;
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  panel(b, "Background", nullptr, {0, 0, w, h}, {0.12f, 0.20f, 0.30f, 1}, 0);
  label(b, "Title", nullptr, {w * 0.2f, h * 0.2f, w * 0.6f, 70}, "Main menu", 56, 1);
  rd::GameObject& loaderObject = loader(b);
  rd::GameObject& links = b.create("SceneLinks");
  links.addComponent<SceneLinks>().loader =
      rd::Ref<loadingCode>(loaderObject.getComponent<loadingCode>());
  button(b, "startGame", nullptr, {w * 0.35f, h * 0.55f, w * 0.3f, 80}, "Play", links, "playGame",
         2);
}

void buildGamePlayScene(rd::SceneBuilder& b) {
  rd::ScreenSize s = b.engine().services().screen;
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  panel(b, "Background", nullptr, {0, 0, w, h}, {0.25f, 0.30f, 0.22f, 1}, 0);
  label(b, "Title", nullptr, {w * 0.2f, h * 0.2f, w * 0.6f, 70}, "Game", 56, 1);
  rd::GameObject& loaderObject = loader(b);
  rd::GameObject& links = b.create("SceneLinks");
  links.addComponent<SceneLinks>().loader =
      rd::Ref<loadingCode>(loaderObject.getComponent<loadingCode>());
  button(b, "MainMenu", nullptr, {w * 0.35f, h * 0.55f, w * 0.3f, 80}, "Main menu", links,
         "openMainMenu", 2);
}

}  // namespace content
