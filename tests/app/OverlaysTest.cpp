// The desktop overlays: hidden at start, shown by their keys, the help lists the key map.
#include <gtest/gtest.h>

#include "app/DesktopKeys.h"
#include "app/Overlays.h"
#include "app/RenderPipeline.h"
#include "platform/ui/Label.h"
#include "support/PngFile.h"
#include "support/RunProgram.h"
#include "support/TestGame.h"

TEST(Overlays, KeysShowTheHelpAndTheFrameTime) {
  test::TestGame g;
  g.addScene("empty", [](rd::SceneBuilder&) {});
  g.startAt(0);
  app::Overlays overlays;
  overlays.create(g.engine(), app::keyHelpText());
  g.frame();
  EXPECT_EQ(g.find("HelpOverlay"), nullptr);
  EXPECT_EQ(g.find("FrameTimeOverlay"), nullptr);

  overlays.toggleHelp();
  overlays.toggleFrameTime();
  g.simulate(0.6);
  ASSERT_NE(g.find("HelpOverlay"), nullptr);
  auto* help = g.find("HelpText")->getComponent<rd::Label>();
  for (const app::KeyBinding& b : app::keyBindings())
    EXPECT_NE(help->text.find(b.keys), std::string::npos) << b.keys;
  auto* ft = g.find("FrameTimeText")->getComponent<rd::Label>();
  EXPECT_NE(ft->text.find("16.7 ms"), std::string::npos) << ft->text;

  // Drawn over the screen: the help panel darkens the middle, its text makes it uneven.
  std::string error;
  auto pipeline = app::offscreenPipeline(1280, 720, false, error);
  ASSERT_NE(pipeline, nullptr) << error;
  pipeline->render(g.engine());
  test::TempDir dir;
  ASSERT_TRUE(pipeline->screenshot(dir.file("help.png"), error)) << error;
  rd::Image img;
  ASSERT_TRUE(test::readPng(dir.file("help.png"), img));
  auto middle = test::regionStats(img, {400, 250, 480, 220});
  EXPECT_GT(middle.spread, 15);

  overlays.toggleHelp();
  g.frame();
  EXPECT_EQ(g.find("HelpOverlay"), nullptr);
}
