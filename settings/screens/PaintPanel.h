// The paint choice: a row of colour buttons that paint the shown car and remember the colour.
#pragma once

namespace rd {
class GameObject;
class SceneBuilder;
}  // namespace rd

namespace content {

// Builds "PaintPanel" under `parent`: colour buttons "PaintColor_1" to "PaintColor_8"
// (`setcolorBUtton`), each handing its colour to the paint operation of the settings panel on
// `settings` (the object that carries `PlaySettings`, whose `carBody`/`carRim` name the car
// to paint). The panel starts shown; hide it like any other panel.
rd::GameObject& buildPaintPanel(rd::SceneBuilder& b, rd::GameObject* parent,
                                rd::GameObject& settings);

}  // namespace content
