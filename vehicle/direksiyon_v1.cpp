// The touch control: wheel, arrows and tilt steering, pedals and the gear button.
#include "vehicle/direksiyon_v1.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

RD_DEFINE_COMPONENT(direksiyon_v1)

void direksiyon_v1::describe(rd::Describe<direksiyon_v1>& d) {
  d.field("kamera", &direksiyon_v1::kamera)
      .field("direksiyon", &direksiyon_v1::direksiyon)
      .field("direksiyonTexture", &direksiyon_v1::direksiyonTexture)
      .field("difAngle", &direksiyon_v1::difAngle)
      .field("frenStatus", &direksiyon_v1::frenStatus)
      .field("gazStatus", &direksiyon_v1::gazStatus)
      .field("gearStatus", &direksiyon_v1::gearStatus)
      .field("gazNorm", &direksiyon_v1::gazNorm)
      .field("gazClick", &direksiyon_v1::gazClick)
      .field("frenNorm", &direksiyon_v1::frenNorm)
      .field("frenClick", &direksiyon_v1::frenClick)
      .field("vites_r", &direksiyon_v1::vites_r)
      .field("vites_d", &direksiyon_v1::vites_d)
      .field("gazSprite", &direksiyon_v1::gazSprite)
      .field("frenSprite", &direksiyon_v1::frenSprite)
      .field("vitesSprite", &direksiyon_v1::vitesSprite)
      .field("LeftRightButtons", &direksiyon_v1::LeftRightButtons)
      .field("gearShiftSound", &direksiyon_v1::gearShiftSound)
      .field("carBackSound", &direksiyon_v1::carBackSound)
      .field("backCamera", &direksiyon_v1::backCamera)
      .field("TouchID", &direksiyon_v1::TouchID)
      .field("firstAng", &direksiyon_v1::firstAng)
      .field("sensitive", &direksiyon_v1::sensitive)
      .field("tAngle", &direksiyon_v1::tAngle)
      .field("touchOut", &direksiyon_v1::touchOut)
      .field("backStep", &direksiyon_v1::backStep)
      .field("sensWheel", &direksiyon_v1::sensWheel)
      .field("g_steering", &direksiyon_v1::g_steering)
      .field("CONTROL", &direksiyon_v1::CONTROL)
      .field("frenStatus_temp", &direksiyon_v1::frenStatus_temp)
      .field("gazStatus_temp", &direksiyon_v1::gazStatus_temp)
      .field("L_R", &direksiyon_v1::L_R)
      .field("LEFTRIGHT", &direksiyon_v1::LEFTRIGHT)
      .field("gearflag", &direksiyon_v1::gearflag)
      .field("gearflag2", &direksiyon_v1::gearflag2)
      .field("leftFitV3", &direksiyon_v1::leftFitV3)
      .field("rightFitV3", &direksiyon_v1::rightFitV3)
      .op("OnClickVites", &direksiyon_v1::OnClickVites)
      .op("ReStart", &direksiyon_v1::ReStart)
      .op("rotateControls", &direksiyon_v1::rotateControls)
      .op("LeftFit", &direksiyon_v1::LeftFit)
      .op("RightFit", &direksiyon_v1::RightFit);
}

void direksiyon_v1::onCreated() {}
void direksiyon_v1::onEnabled() {}
void direksiyon_v1::onUpdate() {}
void direksiyon_v1::OnClickVites() {}
void direksiyon_v1::ReStart() {}
void direksiyon_v1::rotateControls() {}
void direksiyon_v1::LeftFit() {}
void direksiyon_v1::RightFit() {}
int32_t direksiyon_v1::TouchIn(const rd::Touch&) {
  return 0;
}
void direksiyon_v1::applySettings() {}
void direksiyon_v1::TouchTest() {}
void direksiyon_v1::GearTouch() {}
void direksiyon_v1::returnWheel() {}
float direksiyon_v1::measureBearing(const rd::Touch&) {
  return 0;
}
void direksiyon_v1::setSpriteName(rd::GameObject*, const std::string&) {}
