// The garage's levels panel: a horizontally scrolling grid with one cell per level.
#pragma once

namespace rd {
class GameObject;
class SceneBuilder;
}  // namespace rd

namespace content {

// Builds "LevelsPanel" under `parent`, hidden until the menu shows it: the scroll view
// "LevelScroll" whose content "LevelGrid" carries the `LevelGrid`, and the hidden cell template
// "gridCell". The cells "LevelCell_1" to "LevelCell_490" are built in the frame after the panel
// is first shown (plus 0.1 s); a cell's button is the object "LevelCell_<n>" itself. Choosing a
// cell opens "game_play" through the scene's loader (content::loader, found when first shown).
rd::GameObject& buildLevelSelectPanel(rd::SceneBuilder& b, rd::GameObject* parent);

}  // namespace content
