// The car choice ("DRIVECAR") in both settings panels: the stored choice is shown when a panel
// opens, and a tap on an entry stores its index.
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

struct CarChoiceCase {
  const char* name;
  bool mainPanel;             ///< the main menu's panel, else the in-game one
  std::optional<int> stored;  ///< "DRIVECAR" before the panel opens
  int shown;                  ///< entry shown by the set-up; -1 none
  std::vector<const char*> taps;
  int after;  ///< "DRIVECAR" afterwards
};

class CarChoice : public SettingsTest, public ::testing::WithParamInterface<CarChoiceCase> {};

TEST_P(CarChoice, IsShownAndStored) {
  const CarChoiceCase& c = GetParam();
  if (c.stored) store.setInt(K::DRIVECAR, *c.stored);
  if (c.mainPanel) {
    start([](rd::SceneBuilder& b) { content::buildMainSettingsPanel(b, nullptr); });
    show("settingPanel");
  } else {
    start(
        [](rd::SceneBuilder& b) { content::buildGameSettingsContent(b, b.create("GUI_setting")); });
  }
  EXPECT_EQ(shownEntry("driveCarPopup"), c.shown);
  for (const char* t : c.taps) {
    ASSERT_TRUE(game.tap(t)) << t;
    game.frame();
  }
  EXPECT_EQ(stored(K::DRIVECAR), c.after);
}

const CarChoiceCase kCarChoice[] = {
    // A first start stores the default when the list shows it, as the other pop-ups do.
    {"MainFirstStartIsRandom", true, std::nullopt, 0, {}, 0},
    {"MainShowsTheGarageCar", true, 1, 1, {}, 1},
    {"MainChoosesTheGarageCar", true, std::nullopt, 0, {"driveCarPopup/1"}, 1},
    {"MainBackToRandom", true, 1, 1, {"driveCarPopup/0"}, 0},
    // A value without an entry shows none and is kept until the player chooses.
    {"MainUnknownValueKept", true, 7, -1, {}, 7},
    {"GameFirstStartIsRandom", false, std::nullopt, 0, {}, 0},
    {"GameShowsTheGarageCar", false, 1, 1, {}, 1},
    {"GameChoosesTheGarageCar", false, 0, 0, {"driveCarPopup/1"}, 1},
    {"GameBackToRandom", false, 1, 1, {"driveCarPopup/0"}, 0},
    {"GameUnknownValueKept", false, 7, -1, {}, 7},
};
INSTANTIATE_TEST_SUITE_P(Settings, CarChoice, ::testing::ValuesIn(kCarChoice), RowName());

}  // namespace
}  // namespace test
