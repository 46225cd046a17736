// The pinch value: finger distance change of two free fingers, 0 for any other count, and the
// last value kept while a finger is on a widget.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "vehicle/cameras/PinchZoom.h"

namespace {

using test::FingerFrame;

TEST(PinchZoomTest, TouchWhellPerGesture) {
  const rd::ScreenRect pedal{900, 300, 200, 120};
  struct Case {
    const char* name;
    const char* widgetTag;  ///< a widget over `pedal` with this tag, or none
    std::vector<FingerFrame> frames;
    float expected;  ///< touchWhell after the last frame, pixels
  };
  const FingerFrame apart{{500, 360}, {700, 360}};
  const FingerFrame wider{{450, 360}, {750, 360}};
  const FingerFrame ontoPedal{{400, 360}, {950, 360}};
  const Case cases[] = {
      {"spread by 100", nullptr, {apart, wider}, -100},
      {"pinch by 60", nullptr, {apart, {{530, 360}, {670, 360}}}, 60},
      {"diagonal doubling", nullptr, {{{0, 0}, {300, 400}}, {{0, 0}, {600, 800}}}, -500},
      {"held still", nullptr, {apart, apart}, 0},
      {"one finger", nullptr, {{{500, 360}}, {{600, 360}}}, 0},
      {"a third finger", nullptr, {apart, wider, {{450, 360}, {750, 360}, {100, 100}}}, 0},
      {"one finger moves onto a pedal", "Untagged", {apart, wider, ontoPedal}, -100},
      {"one finger on the camera's touch area", "tpanel", {apart, wider, ontoPedal}, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CameraScene s;
    if (c.widgetTag) s.widget("pedal", c.widgetTag, pedal);
    rd::GameObject& o = s.object("zoom");
    auto& pinch = o.addComponent<PinchZoom>();
    test::CameraScene::wake(o);
    s.fingers(c.frames);
    s.game.frames(static_cast<int>(c.frames.size()));
    EXPECT_FLOAT_EQ(pinch.touchWhell, c.expected);
    s.game.frames(2);  // every finger lifts (an ended touch still counts in its last frame)
    EXPECT_FLOAT_EQ(pinch.touchWhell, 0);
  }
}

}  // namespace
