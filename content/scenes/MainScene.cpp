// "main" until its menu exists: a title, the loader, and a button that opens the game scene
// through the loader.
#include "content/menu/UpdatePanel.h"
#include "content/scenes/SceneLinks.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/UiHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"

namespace content {

namespace {

struct Placeholder {
  const char* title;
  rd::Color background;
  const char* buttonName;  ///< scripts tap it by this name
  const char* buttonText;
  const char* operation;  ///< of SceneLinks
};

void buildPlaceholder(rd::SceneBuilder& b, const Placeholder& p) {
  rd::ScreenSize s = b.engine().services().screen;
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  panel(b, "Background", nullptr, {0, 0, w, h}, p.background, 0);
  label(b, "Title", nullptr, {w * 0.2f, h * 0.2f, w * 0.6f, 70}, p.title, 56, 1);
  rd::GameObject& loaderObject = loader(b);
  rd::GameObject& links = b.create("SceneLinks");
  links.addComponent<SceneLinks>().loader =
      rd::Ref<loadingCode>(loaderObject.getComponent<loadingCode>());
  button(b, p.buttonName, nullptr, {w * 0.35f, h * 0.55f, w * 0.3f, 80}, p.buttonText, links,
         p.operation, 2);
}

}  // namespace

void buildMainScene(rd::SceneBuilder& b) {
  buildPlaceholder(b, {"Main menu", {0.12f, 0.20f, 0.30f, 1}, "startGame", "Play", "playGame"});
  addUpdateCheck(b);
}

}  // namespace content
