// Drawing one camera's planned draws (platform/render/DrawPlan.h): the directional shadow map
// when the plan has casters, the sky, the ground out to the horizon, then the lit meshes
// (opaque first, then see-through ones blended). Each planned item is one draw call.
#pragma once

#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResources.h"
#include "platform/gl/GlTargets.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPlan.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace rd::gl {

class ScenePass {
 public:
  ScenePass(Functions& gl, Program& lit, Program& sky, Program& shadow, MeshCache& meshes,
            TextureCache& textures, GLuint whiteTexture);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Into `target` (bound on return); shadowMapSize is the planned map's texels per side.
  void drawCamera(const Camera& camera, const CameraDraws& draws, const Light* light,
                  const RenderSettings& settings, int shadowMapSize, const ColorTarget& target,
                  RenderStats& stats);

 private:
  // False when the map cannot be made (nothing is shadowed then).
  bool drawShadowMap(const CameraDraws& draws, int size, RenderStats& stats);
  void clear(const Camera& camera, const RenderSettings& settings);
  void setSky(Program& program, const Light* light, const RenderSettings& settings);
  void drawSky(const Camera& camera, const Mat4& viewProjection, const Light* light,
               const RenderSettings& settings, RenderStats& stats);
  void uploadInstances(const std::vector<Mat4>& models);
  void pointInstances(size_t offset);
  void setMaterial(const Material* m, const RenderSettings& settings);
  const GpuMesh* gpuMesh(const DrawItem& item);
  void drawItems(const std::vector<DrawItem>& items, int shadowMode, const RenderSettings& settings,
                 RenderStats& stats);

  Functions& gl_;
  Program& lit_;
  Program& sky_;
  Program& shadow_;
  MeshCache& meshes_;
  TextureCache& textures_;
  GLuint white_;
  ShadowTarget shadowMap_;
  GLuint instances_ = 0;      ///< model matrices of this camera's draws
  size_t instanceBytes_ = 0;  ///< bytes allocated in it
  GLuint emptyVao_ = 0;       ///< for the sky's attribute-less triangle
  std::vector<float> scratch_;
};

}  // namespace rd::gl
