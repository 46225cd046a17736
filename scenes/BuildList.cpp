// The build list and the registry of component types.
#include "scenes/BuildList.h"

#include "flow/KeepAcrossScenes.h"
#include "flow/SceneLinks.h"
#include "flow/ScriptExcSequence.h"
#include "flow/SplashController.h"
#include "flow/dntDestroyed.h"
#include "flow/loadingCode.h"
#include "level/props/RandonFloorTexture.h"
#include "level/props/RandonFloorTexture1.h"
#include "level/props/RandonFloorTexture2.h"
#include "level/props/RotateObj.h"
#include "level/props/Rotates.h"
#include "level/props/Updown.h"
#include "level/props/mechanic_anm.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiTypes.h"
#include "scenes/Scenes.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TypeGroups.h"
#include "services/ConsentScript.h"
#include "services/ImmersiveModeInitializer.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InitializeAdsManager.h"
#include "vehicle/cameras/CarSmoothFollow.h"
#include "vehicle/cameras/PinchZoom.h"
#include "vehicle/cameras/camswitchbutton.h"
#include "vehicle/cameras/garageOrbit.h"
#include "vehicle/cameras/garageOrbit1.h"
#include "vehicle/cameras/gyroCamera.h"
#include "vehicle/cameras/gyroCamera2.h"
#include "vehicle/car.h"
#include "vehicle/direksiyon_v1.h"

namespace content {

void addBuildList(rd::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.add(kStartScene, buildStartScene);
  scenes.add(kSplashScene, buildSplashScene);
  scenes.add(kMainScene, buildMainScene);
  scenes.add(kGamePlayScene, buildGamePlayScene);
  scenes.add(kTestDriveScene, buildTestDriveScene);
}

void registerComponentTypes() {
  auto& r = rd::TypeRegistry::get();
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
  registerLevelPlayTypes();
  registerMenuTypes();
  registerSettingsTypes();
  registerServiceTypes();
  rd::registerUiComponentTypes();
  rd::registerRenderComponents();
  rd::registerPhysicsTypes();
}

}  // namespace content
