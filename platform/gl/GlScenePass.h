// Drawing one camera's view: the directional shadow map when the light casts shadows, then
// the lit meshes (opaque first, then see-through ones blended).
#pragma once

#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResources.h"
#include "platform/gl/GlTargets.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace rd::gl {

class ScenePass {
 public:
  ScenePass(Functions& gl, Program& lit, Program& shadow, MeshCache& meshes, TextureCache& textures,
            GLuint whiteTexture);

  // Into `target` (bound on return). shadowMapSize 0: no shadow map at all.
  void drawCamera(const Camera& camera, const std::vector<const MeshRenderer*>& renderers,
                  const Light* light, const RenderSettings& settings, int shadowMapSize,
                  const ColorTarget& target, RenderStats& stats);

 private:
  struct Visible {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Mat4 model;
  };
  // Returns the light's view-projection; false when nothing casts or receives a shadow.
  bool drawShadowMap(const Camera& camera, const std::vector<const MeshRenderer*>& all,
                     const std::vector<Visible>& visible, const Light& light, int size,
                     Mat4& lightViewProjection, RenderStats& stats);
  void clear(const Camera& camera, const RenderSettings& settings);

  Functions& gl_;
  Program& lit_;
  Program& shadow_;
  MeshCache& meshes_;
  TextureCache& textures_;
  GLuint white_;
  ShadowTarget shadowMap_;
};

}  // namespace rd::gl
