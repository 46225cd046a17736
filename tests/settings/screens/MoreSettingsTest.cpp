// The further settings in both settings panels: "moreSettingsButton" opens the panel and
// "closeMoreSettings" closes it; each pop-up shows the stored choice and stores the one tapped.
#include <optional>
#include <string>
#include <vector>

#include "settings/screens/SettingsFixture.h"
#include "settings/screens/SettingsPanels.h"
#include "state/PrefKeys.h"
#include "support/CaseNames.h"

namespace test {
namespace {

using test::PrintTo;

namespace K = rd::PrefKeys;

struct MoreCase {
  const char* name;
  const char* list;
  std::string_view key;
  std::optional<int> stored;  ///< before the panel opens
  int shown;                  ///< entry shown; -1 none
  const char* tap;            ///< entry tapped, or null
  int after;                  ///< stored afterwards
};

const MoreCase kMore[] = {
    // A first start stores the default when the list shows it, as the other pop-ups do.
    {"TiltCentreFirstStartIsFlat", "tiltCentrePopup", K::TILTCAL, std::nullopt, 0, nullptr, 0},
    {"TiltCentreAsHeld", "tiltCentrePopup", K::TILTCAL, 0, 0, "tiltCentrePopup/1", 1},
    {"TiltSensFirstStartIsNormal", "tiltSensPopup", K::TILTSENS, std::nullopt, 1, nullptr, 1},
    {"TiltSensHigh", "tiltSensPopup", K::TILTSENS, 0, 0, "tiltSensPopup/2", 2},
    {"WheelRatioShown", "wheelRatioPopup", K::WHEELRATIO, 2, 2, nullptr, 2},
    {"WheelRatioSlow", "wheelRatioPopup", K::WHEELRATIO, 1, 1, "wheelRatioPopup/0", 0},
    {"ArrowSpeedFast", "arrowSpeedPopup", K::ARROWSPEED, std::nullopt, 1, "arrowSpeedPopup/2", 2},
    {"MarkObstaclesFirstStartIsOff", "markObstaclesPopup", K::MARKOBSTACLES, std::nullopt, 0,
     nullptr, 0},
    {"MarkObstaclesOn", "markObstaclesPopup", K::MARKOBSTACLES, 0, 0, "markObstaclesPopup/1", 1},
    {"ReducedMotionOn", "reducedMotionPopup", K::REDUCEDMOTION, std::nullopt, 0,
     "reducedMotionPopup/1", 1},
    {"ReducedMotionOff", "reducedMotionPopup", K::REDUCEDMOTION, 1, 1, "reducedMotionPopup/0", 0},
    {"UiScaleFirstStartIsAsBuilt", "uiScalePopup", K::UISCALE, std::nullopt, 0, nullptr, 0},
    {"UiScaleLarger", "uiScalePopup", K::UISCALE, 0, 0, "uiScalePopup/2", 2},
    {"UiScaleBackToLarge", "uiScalePopup", K::UISCALE, 2, 2, "uiScalePopup/1", 1},
    // A value without an entry shows none and is kept until the player chooses.
    {"UnknownValueKept", "arrowSpeedPopup", K::ARROWSPEED, 9, -1, nullptr, 9},
};

struct PanelCase {
  const char* name;
  bool mainPanel;
};

class MoreSettingsPanels : public SettingsTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  void open() {
    if (GetParam().mainPanel) {
      start([](rd::SceneBuilder& b) { content::buildMainSettingsPanel(b, nullptr); });
      show("settingPanel");
    } else {
      start([](rd::SceneBuilder& b) {
        content::buildGameSettingsContent(b, b.create("GUI_setting"));
      });
    }
  }
  bool shownNow(const std::string& name) {
    return game.engine().findIncludingInactive(name)->activeInHierarchy();
  }
  bool panelShown() {
    return game.engine().findIncludingInactive("moreSettingsPanel")->activeInHierarchy();
  }
};

TEST_P(MoreSettingsPanels, OpenShowAndStore) {
  for (const MoreCase& c : kMore) {
    SCOPED_TRACE(c.name);
    store.deleteAll();
    if (c.stored) store.setInt(c.key, *c.stored);
    open();
    EXPECT_FALSE(panelShown()) << "hidden until asked for";
    ASSERT_TRUE(game.tap("moreSettingsButton"));
    game.frame();
    ASSERT_TRUE(panelShown());
    // In a level the panels beneath go while it is open, so no tap reaches them.
    if (!GetParam().mainPanel) {
      EXPECT_FALSE(shownNow("playsettingPanel"));
    }
    EXPECT_EQ(shownEntry(c.list), c.shown);
    if (c.tap) {
      ASSERT_TRUE(game.tap(c.tap));
      game.frame();
    }
    EXPECT_EQ(stored(c.key), c.after);
    ASSERT_TRUE(game.tap("closeMoreSettings"));
    game.frame();
    EXPECT_FALSE(panelShown());
    if (!GetParam().mainPanel) {
      EXPECT_TRUE(shownNow("playsettingPanel"));
    }
  }
}

const PanelCase kPanels[] = {{"Main", true}, {"InGame", false}};
INSTANTIATE_TEST_SUITE_P(Settings, MoreSettingsPanels, ::testing::ValuesIn(kPanels), RowName());

}  // namespace
}  // namespace test
