// The build list and the registry of component types.
#include "content/scenes/BuildList.h"

#include "content/scenes/SceneLinks.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TestDriveScene.h"
#include "content/scenes/TypeGroups.h"
#include "level/KeepAcrossScenes.h"
#include "level/RandonFloorTexture.h"
#include "level/RandonFloorTexture1.h"
#include "level/RandonFloorTexture2.h"
#include "level/RotateObj.h"
#include "level/Rotates.h"
#include "level/ScriptExcSequence.h"
#include "level/SplashController.h"
#include "level/Updown.h"
#include "level/dntDestroyed.h"
#include "level/loadingCode.h"
#include "level/mechanic_anm.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiTypes.h"
#include "services/AdsManager.h"
#include "services/ConsentScript.h"
#include "services/ImmersiveModeInitializer.h"
#include "services/InitializeAdsManager.h"
#include "vehicle/CarSmoothFollow.h"
#include "vehicle/PinchZoom.h"
#include "vehicle/camswitchbutton.h"
#include "vehicle/car.h"
#include "vehicle/direksiyon_v1.h"
#include "vehicle/garageOrbit.h"
#include "vehicle/garageOrbit1.h"
#include "vehicle/gyroCamera.h"
#include "vehicle/gyroCamera2.h"

namespace content {

// Connects the game's content to the engine in two independent steps: the scenes, each paired with
// the function that builds it, go to one engine's scene list, while the component types go to the
// shared type registry. The builders are handed over here, not called directly. The screen bench
// registers the types first, then adds this list and loads scene 0.
void addBuildList(rd::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.add(kStartScene, buildStartScene);
  scenes.add(kSplashScene, buildSplashScene);
  scenes.add(kMainScene, buildMainScene);
  scenes.add(kGamePlayScene, buildGamePlayScene);
  scenes.add(kTestDriveScene, buildTestDriveScene);
}

// Takes no engine, because the types go into the registry that TypeRegistry::get() returns. Part
// of them is listed here; the rest comes from the group functions called at the end.
void registerComponentTypes() {
  auto& r = rd::TypeRegistry::get();
  // The list holds addresses because an initializer list of values would copy each TypeInfo; the
  // loop dereferences them again for add().
  for (const rd::TypeInfo* t :
       {&rd::Button::staticType(), &rd::Label::staticType(), &rd::Panel::staticType(),
        &rd::ProgressBar::staticType(), &loadingCode::staticType(), &SplashController::staticType(),
        &ScriptExcSequence::staticType(), &dntDestroyed::staticType(),
        &KeepAcrossScenes::staticType(), &ConsentScript::staticType(),
        &ImmersiveModeInitializer::staticType(), &SceneLinks::staticType(),
        &rd::AudioSource::staticType()})
    r.add(*t);
  r.add(car::staticType());
  r.add(direksiyon_v1::staticType());
  r.add(CarSmoothFollow::staticType());
  r.add(gyroCamera::staticType());
  r.add(gyroCamera2::staticType());
  r.add(PinchZoom::staticType());
  r.add(camswitchbutton::staticType());
  r.add(garageOrbit::staticType());
  r.add(garageOrbit1::staticType());
  r.add(AdsManager::staticType());
  r.add(InitializeAdsManager::staticType());
  r.add(mechanic_anm::staticType());
  r.add(Updown::staticType());
  r.add(Rotates::staticType());
  r.add(RotateObj::staticType());
  r.add(RandonFloorTexture::staticType());
  r.add(RandonFloorTexture1::staticType());
  r.add(RandonFloorTexture2::staticType());
  // The four content groups take no argument and fetch the registry themselves, so their types
  // land beside those added above. A new menu, settings, service or level type belongs in its
  // group's function, not in this one.
  registerLevelPlayTypes();
  registerMenuTypes();
  registerSettingsTypes();
  registerServiceTypes();
  rd::registerUiComponentTypes();
  rd::registerRenderComponents();
  rd::registerPhysicsTypes();
}

}  // namespace content
