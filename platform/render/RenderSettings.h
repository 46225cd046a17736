// Scene-wide look: ambient and sky colours, the baked lightmaps and the quality level. One per
// engine: RenderSettings::of(engine) finds it or makes it on a kept-alive object.
#pragma once

#include <memory>
#include <vector>

#include "platform/api/Image.h"
#include "platform/engine/Component.h"
#include "platform/render/QualityLevels.h"

namespace rd {

// One baked lightmap: the image and a colour that multiplies it.
struct Lightmap {
  std::shared_ptr<const Image> image;  ///< null: reads as white
  Color multiplier{1, 1, 1, 1};        ///< each 0..; more than 1 brightens
};

class RenderSettings : public Component {
  RD_COMPONENT(RenderSettings)
 public:
  static void describe(Describe<RenderSettings>& d);

  Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};  ///< light every surface gets, 0..1
  Color skyColor{0.50f, 0.70f, 0.92f, 1.0f};      ///< clear colour of cameras that clear to sky
  // MeshRenderer::lightmapIndex picks one; assign a new list to switch baked set-ups.
  std::vector<Lightmap> lightmaps;
  QualityLevels quality;

  // Makes `index` (clamped) the quality level in use and writes a "quality" trace line
  // {"level", "name"}, also when it was already in use (at start it says what is in use).
  void applyQuality(int index);

  // The engine's settings, made on a root object "RenderSettings" kept across scenes when
  // none exists yet.
  static RenderSettings& of(Engine& engine);
  // The settings if any exist (never creates); null otherwise.
  static const RenderSettings* find(const Engine& engine);
};

}  // namespace rd
