// Drawing one camera's view: the directional shadow map when the light casts shadows, the sky,
// the ground out to the horizon, then the lit meshes (opaque first, then see-through ones
// blended). Pieces that share a mesh and a material are drawn together, one instanced draw.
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
  ScenePass(Functions& gl, Program& lit, Program& sky, Program& shadow, MeshCache& meshes,
            TextureCache& textures, GLuint whiteTexture);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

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
  // One sub-mesh of one renderer, ready to be drawn with the others of its kind.
  struct Item {
    const GpuMesh* mesh;
    uint32_t range;
    const Material* material;
    const MeshRenderer* single;  ///< set for lightmapped pieces, drawn one by one
    bool receiveShadows, mirrored;
    const Mat4* model;
  };
  // Returns the light's view-projection; false when nothing casts or receives a shadow.
  bool drawShadowMap(const Camera& camera, const std::vector<const MeshRenderer*>& all,
                     const std::vector<Visible>& visible, const Light& light, int size,
                     Mat4& lightViewProjection, RenderStats& stats);
  void clear(const Camera& camera, const RenderSettings& settings);
  void setSky(Program& program, const Light* light, const RenderSettings& settings);
  void drawSky(const Camera& camera, const Mat4& viewProjection, const Light* light,
               const RenderSettings& settings, RenderStats& stats);
  // Fills the instance buffer with the matrices, in order, from its start.
  void uploadInstances(const std::vector<const Mat4*>& models);
  void pointInstances(size_t offset);
  void setMaterial(const Material* m, const RenderSettings& settings);
  void drawItems(std::vector<Item>& items, bool sortForBatches, int shadowMode,
                 const RenderSettings& settings, RenderStats& stats);

  Functions& gl_;
  Program& lit_;
  Program& sky_;
  Program& shadow_;
  MeshCache& meshes_;
  TextureCache& textures_;
  GLuint white_;
  ShadowTarget shadowMap_;
  GLuint instances_ = 0;      ///< model matrices of this frame's draws
  size_t instanceBytes_ = 0;  ///< bytes allocated in it
  GLuint emptyVao_ = 0;       ///< for the sky's attribute-less triangle
  std::shared_ptr<Mesh> horizon_;
};

}  // namespace rd::gl
