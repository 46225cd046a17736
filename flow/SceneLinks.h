// Buttons of the placeholder menu and game screens: move between them through the loader.
#pragma once

#include "flow/loadingCode.h"
#include "platform/engine/Component.h"

class SceneLinks : public rd::Component {
  RD_COMPONENT(SceneLinks)
 public:
  static void describe(rd::Describe<SceneLinks>& d);
  rd::Ref<loadingCode> loader;
  void playGame();
  void openMainMenu();
};
