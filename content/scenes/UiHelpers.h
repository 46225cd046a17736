// Small builders for the placeholder screens of the scenes (titles, buttons, panels).
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace content {

rd::GameObject& panel(rd::SceneBuilder& b, std::string name, rd::GameObject* parent,
                      rd::ScreenRect rect, rd::Color color, int depth);
rd::GameObject& label(rd::SceneBuilder& b, std::string name, rd::GameObject* parent,
                      rd::ScreenRect rect, std::string text, float fontSize, int depth);
// A button that runs `operation` on `target` when clicked.
rd::Button& button(rd::SceneBuilder& b, std::string name, rd::GameObject* parent,
                   rd::ScreenRect rect, std::string text, rd::GameObject& target,
                   std::string operation, int depth);
// The loader object "LOADER" with its hidden loading screen and bar.
rd::GameObject& loader(rd::SceneBuilder& b);

}  // namespace content
