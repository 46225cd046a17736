// The panel menu's own dialogs: info, the rate pop-up and the exit confirmation.
#pragma once

namespace rd {
class GameObject;
class SceneBuilder;
}  // namespace rd

namespace content {

// "infoPanel": how to play, with the close button "Click_CloseInfo" on `menu`. Hidden.
rd::GameObject& buildInfoPanel(rd::SceneBuilder& b, rd::GameObject& menu);
// "ratePopup": the question with "clickRate" and "clickRateClose" on `menu`. Hidden.
rd::GameObject& buildRatePopup(rd::SceneBuilder& b, rd::GameObject& menu);
// "ExitPanel": the question with "clickYES" and "clickNO" on `exitControl`. Hidden.
rd::GameObject& buildExitPanel(rd::SceneBuilder& b, rd::GameObject& exitControl);

}  // namespace content
