// The steering wheel: a finger circling the wheel turns it, wrap-around jumps of the bearing are
// dropped, the turn snaps to a full turn past 350 degrees and returns to centre 20 degrees a frame.
#include <cmath>

#include "ControlFixture.h"

namespace {

using test::ControlTest;

// Screen angle folded into -180..180.
float folded(float degrees) {
  return std::remainder(degrees, 360.0f);
}

struct TurnCase {
  const char* name;
  float by;  ///< degrees the finger moves round the centre per frame, negative clockwise
  int steps;
  float tAngle;  ///< the wheel's accumulated turn afterwards
};

// The finger starts at the top of the wheel, where the bearing is 0 (the wheel's own start).
const TurnCase kTurns[] = {
    {"clockwise turns right, 1.2 times the finger", -10, 10, 120},
    {"counter-clockwise turns left; its first move wraps past 0 and is dropped", 10, 10, -108},
    {"a move of 40 degrees counts", -40, 1, 48},
    {"a move of 45 degrees is ignored", -45, 1, 0},
    {"half a turn of the finger wraps the bearing once, that move is dropped", -10, 20, 228},
};

TEST_F(ControlTest, FingerTurnsTheWheel) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    build();
    turn(1, 90, c.by, c.steps);
    EXPECT_NEAR(control->tAngle, c.tAngle, 1e-3);
    rd::layoutUi(game.engine());
    EXPECT_NEAR(folded(widget("direksiyonTexture").screenRotation), folded(c.tAngle), 1e-2)
        << "the sprite turns clockwise on screen with a right turn";
    EXPECT_FALSE(control->touchOut);
    EXPECT_EQ(control->TouchID, 1);
  }
}

TEST_F(ControlTest, SteeringAngleIsTheTurnBeforeTheLastMoveOverEight) {
  build();
  turn(1, 90, -10, 10);
  EXPECT_NEAR(control->difAngle, 108.0f / 8, 1e-3);
  for (int i = 0; i < 5; ++i) step();
  EXPECT_NEAR(control->difAngle, 108.0f / 8, 1e-3) << "a finger held still keeps the angle";
}

struct SnapCase {
  float start;  ///< the wheel's turn before the finger lands
  float by;
  int steps;
  float full;  ///< the exact full turn
};

const SnapCase kSnaps[] = {
    {0, -10, 40, 360},   // many turns right
    {0, 10, 40, -360},   // many turns left
    {345, -10, 1, 360},  // 345 + 12 lands short of 360: still a full turn
    {-345, 10, 2, -360},
};

TEST_F(ControlTest, PastThreeHundredFiftyTheTurnIsExactlyOneFullTurn) {
  for (SnapCase c : kSnaps) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.by);
    build();
    control->tAngle = c.start;
    turn(1, 90, c.by, c.steps);
    EXPECT_EQ(control->tAngle, c.full);
    rd::layoutUi(game.engine());
    EXPECT_NEAR(folded(widget("direksiyonTexture").screenRotation), 0, 1e-2) << "upright";
    float x, y;
    wheelPoint(90 + c.by * static_cast<float>(c.steps + 1), 80, x, y);
    move(1, x, y);
    EXPECT_EQ(control->tAngle, c.full);
    EXPECT_EQ(control->difAngle, c.full / 8) << "the steering range ends at 45";
  }
}

TEST_F(ControlTest, ReturnFromAFullTurnTakesEighteenFrames) {
  build();
  turn(1, 90, -10, 40);
  ASSERT_EQ(control->tAngle, 360);
  up(1);
  for (int k = 1; k < 18; ++k) {
    EXPECT_EQ(control->tAngle, 360.0f - 20.0f * static_cast<float>(k)) << "frame " << k;
    step();
  }
  EXPECT_EQ(control->tAngle, 0);
  EXPECT_EQ(control->difAngle, 0);
  step();
  EXPECT_FALSE(control->touchOut);
  EXPECT_EQ(control->tAngle, 0);
}

TEST_F(ControlTest, ReturnOvershootSnapsToCentre) {
  build();
  turn(1, 90, -10, 3);
  ASSERT_NEAR(control->tAngle, 36, 1e-3);
  up(1);
  EXPECT_NEAR(control->tAngle, 16, 1e-3);
  step();
  EXPECT_EQ(control->tAngle, 0) << "16 - 20 goes below 0 and snaps";
  EXPECT_EQ(control->difAngle, 0);
  EXPECT_FALSE(control->touchOut);
  EXPECT_EQ(control->firstAng, 0);
  rd::layoutUi(game.engine());
  EXPECT_NEAR(folded(widget("direksiyonTexture").screenRotation), 0, 1e-3);
}

TEST_F(ControlTest, FingerSlidingOffTheWheel) {
  struct Case {
    bool pedalFinger;
    bool returnsAtOnce;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.pedalFinger ? "second finger on the gas" : "steering finger alone");
    build();
    if (c.pedalFinger) down(2, centreX("gazSprite"), centreY("gazSprite"));
    turn(1, 90, -10, 5);
    float turned = control->tAngle;
    move(1, 640, 200);  // off the wheel, onto nothing
    EXPECT_EQ(control->touchOut, c.returnsAtOnce);
    EXPECT_NEAR(control->tAngle, c.returnsAtOnce ? turned - 20 : turned, 1e-3);
    up(1);
    EXPECT_TRUE(control->touchOut) << "lifting the steering finger always lets go";
    EXPECT_LT(control->tAngle, turned);
  }
}

}  // namespace
