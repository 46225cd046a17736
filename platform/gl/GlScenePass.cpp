// One camera's shadow map and lit meshes.
#include "platform/gl/GlScenePass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/render/Frustum.h"

namespace rd::gl {

namespace {

void uploadMatrix(Functions& gl, GLint location, const Mat4& m) {
  gl.UniformMatrix4fv(location, 1, GL_FALSE, m.m.data());
}

Bounds unite(const Bounds& a, const Bounds& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

bool mirrored(const Transform& t) {
  Vec3 s = t.lossyScale();
  return s.x * s.y * s.z < 0;
}

}  // namespace

ScenePass::ScenePass(Functions& gl, Program& lit, Program& shadow, MeshCache& meshes,
                     TextureCache& textures, GLuint whiteTexture)
    : gl_(gl),
      lit_(lit),
      shadow_(shadow),
      meshes_(meshes),
      textures_(textures),
      white_(whiteTexture),
      shadowMap_(gl) {}

void ScenePass::clear(const Camera& camera, const RenderSettings& settings) {
  GLbitfield bits = 0;
  if (camera.clearFlags == CameraClear::Color || camera.clearFlags == CameraClear::Sky) {
    Color c = camera.clearFlags == CameraClear::Sky ? settings.skyColor : camera.clearColor;
    gl_.ClearColor(c.r, c.g, c.b, 1.0f);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (camera.clearFlags != CameraClear::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
  gl_.DepthMask(GL_TRUE);
  if (bits) gl_.Clear(bits);
}

bool ScenePass::drawShadowMap(const Camera& camera, const std::vector<const MeshRenderer*>& all,
                              const std::vector<Visible>& visible, const Light& light, int size,
                              Mat4& lightViewProjection, RenderStats& stats) {
  // The map covers the camera's view out to the shadow distance, or the receivers' bounds
  // when those are smaller, so small scenes get sharp shadows.
  const ScreenSize& screen = camera.engine().services().screen;
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  float reach = std::clamp(light.shadowDistance, camera.nearClip + 0.01f, camera.farClip);
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = camera.screenToWorldPoint(
        {i & 1 ? w : 0.0f, i & 2 ? h : 0.0f, i & 4 ? reach : camera.nearClip});
  Vec3 center;
  for (const Vec3& c : corners) center += c * 0.125f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, (c - center).length());

  bool anyReceiver = false;
  Bounds receivers;
  for (const Visible& v : visible) {
    if (!v.renderer->receiveShadows || v.renderer->lightmapIndex >= 0) continue;
    Bounds b = v.renderer->worldBounds();
    receivers = anyReceiver ? unite(receivers, b) : b;
    anyReceiver = true;
  }
  if (!anyReceiver) return false;
  float receiverRadius = receivers.size().length() * 0.5f;
  if (receiverRadius < radius) {
    center = receivers.center();
    radius = receiverRadius;
  }
  radius = std::max(radius, 0.01f);

  Vec3 dir = light.direction();
  Quat rotation = light.transform().rotation();
  // Moving the covered sphere in whole shadow-map texels keeps shadow edges still while the
  // camera moves.
  float texel = 2.0f * radius / static_cast<float>(size);
  Vec3 inLight = rotation.inverse().rotate(center);
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  center = rotation.rotate(inLight);
  // Casters between the light and the covered sphere must still land in the map.
  float back = -radius;
  std::vector<std::pair<const MeshRenderer*, const GpuMesh*>> drawn;
  for (const MeshRenderer* r : all) {
    if (!r->castShadows || !camera.seesLayer(r->gameObject().layer)) continue;
    Bounds b = r->worldBounds();
    // Skip casters wholly off to the side of the covered column.
    Vec3 toBox = b.center() - center;
    Vec3 across = toBox - dir * dot(toBox, dir);
    if (across.length() > radius + b.size().length() * 0.5f) continue;
    float along = dot(toBox, dir) - b.size().length() * 0.5f;
    back = std::min(back, along);
    if (const GpuMesh* g = meshes_.get(r->mesh)) drawn.emplace_back(r, g);
  }
  if (drawn.empty()) return false;
  Vec3 eye = center + dir * back;
  Mat4 view = Mat4::view(eye, rotation);
  Mat4 proj = Mat4::orthographic(-radius, radius, -radius, radius, 0.0f, radius - back + 0.01f);
  lightViewProjection = proj * view;

  if (!shadowMap_.ensure(size)) return false;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
  gl_.Viewport(0, 0, size, size);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(2.0f, 4.0f);
  shadow_.use();
  uploadMatrix(gl_, shadow_.uniform("uLightViewProjection"), lightViewProjection);
  for (auto& [r, g] : drawn) {
    const Transform& t = r->transform();
    uploadMatrix(gl_, shadow_.uniform("uModel"),
                 Mat4::trs(t.position(), t.rotation(), t.lossyScale()));
    gl_.BindVertexArray(g->vao);
    for (const SubMesh& s : g->ranges) {
      gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)));
      ++stats.drawCalls;
      ++stats.shadowDrawCalls;
      stats.triangles += s.indexCount / 3;
    }
  }
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.BindVertexArray(0);
  return true;
}

void ScenePass::drawCamera(const Camera& camera, const std::vector<const MeshRenderer*>& renderers,
                           const Light* light, const RenderSettings& settings, int shadowMapSize,
                           const ColorTarget& target, RenderStats& stats) {
  Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  Frustum frustum = Frustum::fromMatrix(viewProjection);
  std::vector<Visible> visible;
  for (const MeshRenderer* r : renderers) {
    if (!camera.seesLayer(r->gameObject().layer)) continue;
    if (!frustum.intersects(r->worldBounds())) continue;
    const GpuMesh* g = meshes_.get(r->mesh);
    if (!g) continue;
    const Transform& t = r->transform();
    visible.push_back({r, g, Mat4::trs(t.position(), t.rotation(), t.lossyScale())});
  }

  Mat4 lightViewProjection;
  int shadowMode = 0;
  if (light && light->shadows != LightShadows::None && shadowMapSize > 0 && !visible.empty() &&
      drawShadowMap(camera, renderers, visible, *light, shadowMapSize, lightViewProjection, stats))
    shadowMode = light->shadows == LightShadows::Hard ? 1 : 2;

  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
  gl_.Viewport(0, 0, target.width(), target.height());
  clear(camera, settings);
  if (visible.empty()) return;

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  lit_.use();
  uploadMatrix(gl_, lit_.uniform("uViewProjection"), viewProjection);
  uploadMatrix(gl_, lit_.uniform("uLightViewProjection"), lightViewProjection);
  gl_.Uniform1i(lit_.uniform("uTexture"), 0);
  gl_.Uniform1i(lit_.uniform("uLightmap"), 1);
  gl_.Uniform1i(lit_.uniform("uShadowMap"), 2);
  Vec3 toLight{0, 1, 0};
  Vec3 lightColor{0, 0, 0};
  if (light) {
    toLight = -light->direction();
    float k = std::max(light->intensity, 0.0f);
    lightColor = Vec3{light->color.r, light->color.g, light->color.b} * k;
  }
  gl_.Uniform3f(lit_.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  gl_.Uniform3f(lit_.uniform("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
  const Color& a = settings.ambientColor;
  gl_.Uniform3f(lit_.uniform("uAmbient"), a.r, a.g, a.b);
  gl_.Uniform1f(lit_.uniform("uShadowStrength"),
                light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
  if (shadowMode) {
    float texel = 1.0f / static_cast<float>(shadowMap_.size());
    gl_.Uniform2f(lit_.uniform("uShadowTexel"), texel, texel);
  }
  gl_.ActiveTexture(GL_TEXTURE2);
  gl_.BindTexture(GL_TEXTURE_2D, shadowMode ? shadowMap_.texture() : 0);

  // Opaque first with depth writes; see-through materials after, blended, without them.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      gl_.Enable(GL_BLEND);
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl_.DepthMask(GL_FALSE);
    }
    for (const Visible& v : visible) {
      const MeshRenderer& r = *v.renderer;
      bool bound = false;
      for (size_t i = 0; i < v.mesh->ranges.size(); ++i) {
        const SubMesh& s = v.mesh->ranges[i];
        const Material* m = nullptr;
        if (!r.materials.empty()) m = r.materials[std::min(i, r.materials.size() - 1)].get();
        Color color = m ? m->color : Color{};
        if ((color.a < 1.0f) != (pass == 1) || s.indexCount == 0) continue;
        if (!bound) {
          uploadMatrix(gl_, lit_.uniform("uModel"), v.model);
          uploadMatrix(gl_, lit_.uniform("uNormalMatrix"), v.model.inverse().transposed());
          // The view's z flip turns counter-clockwise triangles clockwise on screen.
          gl_.FrontFace(mirrored(r.transform()) ? GL_CCW : GL_CW);
          int index = r.lightmapIndex;
          bool lightmapped = index >= 0 && static_cast<size_t>(index) < settings.lightmaps.size();
          gl_.Uniform1i(lit_.uniform("uUseLightmap"), lightmapped ? 1 : 0);
          gl_.Uniform1i(lit_.uniform("uShadowMode"),
                        r.receiveShadows && !lightmapped ? shadowMode : 0);
          gl_.ActiveTexture(GL_TEXTURE1);
          if (lightmapped) {
            const Lightmap& lm = settings.lightmaps[static_cast<size_t>(index)];
            GLuint t = textures_.get(lm.image, 1);
            gl_.BindTexture(GL_TEXTURE_2D, t ? t : white_);
            gl_.Uniform3f(lit_.uniform("uLightmapMultiplier"), lm.multiplier.r, lm.multiplier.g,
                          lm.multiplier.b);
            const Vec4& so = r.lightmapScaleOffset;
            gl_.Uniform4f(lit_.uniform("uLightmapScaleOffset"), so.x, so.y, so.z, so.w);
          } else {
            gl_.BindTexture(GL_TEXTURE_2D, white_);
          }
          gl_.BindVertexArray(v.mesh->vao);
          bound = true;
        }
        gl_.Uniform4f(lit_.uniform("uColor"), color.r, color.g, color.b, color.a);
        GLuint texture = m ? textures_.get(m->texture, m->textureVersion()) : 0;
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, texture ? texture : white_);
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += s.indexCount / 3;
      }
    }
  }
  gl_.Disable(GL_BLEND);
  gl_.DepthMask(GL_TRUE);
  gl_.FrontFace(GL_CCW);
  gl_.BindVertexArray(0);
}

}  // namespace rd::gl
