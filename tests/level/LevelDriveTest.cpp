// Level 1 driven for real: a car at the level's Spawn_Point with the gas pedal held by a touch
// reaches the Finish_Point volume within a minute of game time.
#include <gtest/gtest.h>

#include <memory>

#include "content/cars/CarModels.h"
#include "content/scenes/BuildList.h"
#include "content/vehicle/ControlRig.h"
#include "level/LevelAsset.h"
#include "platform/engine/Services.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Widget.h"
#include "support/TestGame.h"

namespace {

// Whether `point` lies inside the box collider of the level's trigger "Finish_Point".
bool insideFinish(const rd::GameObject& root, rd::Vec3 point) {
  for (const rd::GameObject* o : root.children()) {
    if (o->name != "Finish_Point") continue;
    const auto* box = o->getComponent<rd::BoxCollider>();
    if (!box || !box->isTrigger) continue;
    rd::Vec3 p = o->transform.inverseTransformPoint(point) - box->center;
    rd::Vec3 h = box->size * 0.5f;
    if (std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z) return true;
  }
  return false;
}

TEST(LevelDrive, HoldingTheGasOnLevelOneReachesTheFinish) {
  content::registerComponentTypes();
  rd::Log::get().setStderrEnabled(false);
  test::TestGame game;
  auto physics = rd::installPhysics(game.engine());
  LevelBuild level;
  game.addScene("level", [&level](rd::SceneBuilder& b) {
    content::buildControlRig(b);
    level = LevelAsset::load(b, LevelAsset::file(1));
    if (!level.ok()) return;
    content::buildCar(b.engine(), content::carModels().front(), level.spawnPosition,
                      level.spawnRotation.toEuler().y);
  });
  game.startAt(0);
  ASSERT_TRUE(level.ok()) << level.error;
  rd::GameObject* carObject = game.engine().findWithTag("car");
  ASSERT_NE(carObject, nullptr);

  // The finger goes down on the gas pedal once its screen rectangle is laid out, and stays.
  bool pressed = false;
  game.engine().addInputStage([&pressed](rd::Engine& e) {
    rd::GameObject* pedal = e.find("gazSprite");
    auto* w = pedal ? pedal->getComponent<rd::Widget>() : nullptr;
    if (pressed || !w || w->rect.width <= 0) return;
    e.services().input().touchDown(1, w->rect.centreX(), w->rect.centreY());
    pressed = true;
  });
  bool reached = game.runUntil(
      [&] { return insideFinish(*level.root, carObject->transform.position()); }, 60.0);
  rd::Vec3 at = carObject->transform.position();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(reached) << "the car stopped short at " << at.x << ", " << at.y << ", " << at.z;
  EXPECT_GT(carObject->transform.up().y, 0.9f) << "the car is not on its wheels";
  rd::Log::get().setStderrEnabled(true);
}

}  // namespace
