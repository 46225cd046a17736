// One camera's shadow map, sky, horizon ground and lit meshes, drawn in instanced batches.
#include "platform/gl/GlScenePass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/render/Frustum.h"

namespace rd::gl {

namespace {

// GL_FALSE means no transpose: the matrix is already stored column by column, as GL reads it. The
// program that owns the location must be in use.
void uploadMatrix(Functions& gl, GLint location, const Mat4& m) {
  gl.UniformMatrix4fv(location, 1, GL_FALSE, m.m.data());
}

Bounds unite(const Bounds& a, const Bounds& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// An odd number of negative axes turns triangles inside out, while two cancel: scale (-1, -1, 1)
// has product 1 and is not mirrored. A zero axis counts as not mirrored.
bool mirrored(const Transform& t) {
  Vec3 s = t.lossyScale();
  return s.x * s.y * s.z < 0;
}

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}
Vec3 mix(Vec3 a, Vec3 b, float t) {
  return a * (1 - t) + b * t;
}

}  // namespace

ScenePass::ScenePass(Functions& gl, Program& lit, Program& sky, Program& shadow, MeshCache& meshes,
                     TextureCache& textures, GLuint whiteTexture)
    : gl_(gl),
      lit_(lit),
      sky_(sky),
      shadow_(shadow),
      meshes_(meshes),
      textures_(textures),
      white_(whiteTexture),
      shadowMap_(gl) {
  gl_.GenBuffers(1, &instances_);
  // A core profile context refuses to draw without a vertex array bound, even when the draw reads
  // no attributes.
  gl_.GenVertexArrays(1, &emptyVao_);
  horizon_ = std::make_shared<Mesh>(Mesh::plane(2 * kHorizonReach, 2 * kHorizonReach));
}

// Deletes GL objects, so the context must still be current here.
ScenePass::~ScenePass() {
  if (instances_) gl_.DeleteBuffers(1, &instances_);
  if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

// Sky clears to the sky colour, Color to the camera's own, and Nothing keeps both colour and
// depth, so the camera draws over what the target already holds. Other modes clear depth alone.
void ScenePass::clear(const Camera& camera, const RenderSettings& settings) {
  GLbitfield bits = 0;
  if (camera.clearFlags == CameraClear::Color || camera.clearFlags == CameraClear::Sky) {
    Color c = camera.clearFlags == CameraClear::Sky ? settings.skyColor : camera.clearColor;
    gl_.ClearColor(c.r, c.g, c.b, 1.0f);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (camera.clearFlags != CameraClear::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
  // glClear obeys the depth mask: with writes left off, the old depth would survive the clear.
  gl_.DepthMask(GL_TRUE);
  if (bits) gl_.Clear(bits);
}

// Packs the matrices in list order, so entry i starts at byte i * 64; the draw loops rely on this
// to find their batch. Each call replaces the previous contents, so a list must be drawn before
// the next one is uploaded.
void ScenePass::uploadInstances(const std::vector<const Mat4*>& models) {
  size_t bytes = models.size() * sizeof(Mat4::m);
  std::vector<float> data;
  data.reserve(models.size() * 16);
  for (const Mat4* m : models) data.insert(data.end(), m->m.begin(), m->m.end());
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  // A fresh store each time (orphaning): draws already sent keep the matrices they read.
  instanceBytes_ = std::max({bytes, instanceBytes_, size_t{4096}});
  // The store grows but does not shrink: it starts at 4096 bytes, room for 64 matrices, and after
  // a list of 100 it stays at 6400 even for shorter lists.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
  if (bytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

// A mat4 attribute takes four consecutive locations, one per column. Starting at a byte offset
// lets a batch begin anywhere in the shared buffer: for instance 3, column 2 starts at 192 + 32 =
// 224. The mesh's vertex array must be bound first, because the pointers are recorded in it.
void ScenePass::pointInstances(size_t offset) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  constexpr GLsizei stride = 16 * sizeof(float);
  for (GLuint column = 0; column < 4; ++column)
    gl_.VertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
}

// Fits an orthographic box around what needs shadows, then draws the casters' depth into it.
// Returns false when nothing visible receives shadows, no caster is left or the map cannot be
// made; the caller then lights without shadows. On success the map's framebuffer and viewport stay
// set and culling stays off, so the caller must set its own afterwards.
bool ScenePass::drawShadowMap(const Camera& camera, const std::vector<const MeshRenderer*>& all,
                              const std::vector<Visible>& visible, const Light& light, int size,
                              Mat4& lightViewProjection, RenderStats& stats) {
  // The map covers the camera's view out to the shadow distance, or the receivers' bounds
  // when those are smaller, so small scenes get sharp shadows.
  const ScreenSize& screen = camera.engine().services().screen;
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // The reach stays a little beyond the near plane, so the covered volume keeps some depth, and
  // ends at the far plane.
  float reach = std::clamp(light.shadowDistance, camera.nearClip + 0.01f, camera.farClip);
  Vec3 corners[8];
  // The bits of i pick the corner: bit 0 right, bit 1 the far end of y, bit 2 the far end of the
  // reach. So i = 5 is x = w, y = 0 at the reach.
  for (int i = 0; i < 8; ++i)
    corners[i] = camera.screenToWorldPoint(
        {i & 1 ? w : 0.0f, i & 2 ? h : 0.0f, i & 4 ? reach : camera.nearClip});
  Vec3 center;
  for (const Vec3& c : corners) center += c * 0.125f;
  // A sphere keeps its size when the camera turns, unlike a box fitted to the corners, so the
  // texel size below stays steady too.
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, (c - center).length());

  bool anyReceiver = false;
  Bounds receivers;
  for (const Visible& v : visible) {
    // Objects with a lightmap index have baked light, so they do not enlarge the area the map must
    // cover.
    if (!v.renderer->receiveShadows || v.renderer->lightmapIndex >= 0) continue;
    Bounds b = v.renderer->worldBounds();
    receivers = anyReceiver ? unite(receivers, b) : b;
    anyReceiver = true;
  }
  if (!anyReceiver) return false;
  // Half the box's diagonal is the radius of the sphere around it: a 6 by 8 by 0 box gives 5.
  float receiverRadius = receivers.size().length() * 0.5f;
  if (receiverRadius < radius) {
    center = receivers.center();
    radius = receiverRadius;
  }
  // A single point as receiver would give radius 0, and with it a division by zero in the snapping
  // and an empty projection.
  radius = std::max(radius, 0.01f);

  Vec3 dir = light.direction();
  Quat rotation = light.transform().rotation();
  // Moving the covered sphere in whole shadow-map texels keeps shadow edges still while the
  // camera moves.
  float texel = 2.0f * radius / static_cast<float>(size);
  // Snaps in the light's own axes, where x and y run along the map's texels; z is depth and needs
  // no snapping. With radius 8 and size 1024 a texel is 0.015625, so x = 0.04 becomes 2 texels,
  // 0.03125.
  Vec3 inLight = rotation.inverse().rotate(center);
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  center = rotation.rotate(inLight);
  // Casters between the light and the covered sphere must still land in the map.
  float back = -radius;
  // Holds the matrix by value, because the upload takes pointers into this list.
  struct Caster {
    const GpuMesh* mesh;
    Mat4 model;
  };
  std::vector<Caster> drawn;
  // Walks all renderers and not just the visible ones: an object outside the view can still throw
  // its shadow into it.
  for (const MeshRenderer* r : all) {
    if (!r->castShadows || !camera.seesLayer(r->gameObject().layer)) continue;
    Bounds b = r->worldBounds();
    // Skip casters wholly off to the side of the covered column.
    Vec3 toBox = b.center() - center;
    // Removing the part along the light leaves the sideways distance. With radius 10 and a box
    // diagonal of 4, a caster is skipped beyond 12.
    Vec3 across = toBox - dir * dot(toBox, dir);
    if (across.length() > radius + b.size().length() * 0.5f) continue;
    // The near end of the caster's bounding sphere, measured along the light. The smallest value
    // pulls the eye back far enough to take in the caster nearest the light.
    float along = dot(toBox, dir) - b.size().length() * 0.5f;
    back = std::min(back, along);
    if (const GpuMesh* g = meshes_.get(r->mesh)) {
      const Transform& t = r->transform();
      drawn.push_back({g, Mat4::trs(t.position(), t.rotation(), t.lossyScale())});
    }
  }
  if (drawn.empty()) return false;
  // back is negative, so the eye moves towards the light. With radius 10 and back = -25 it sits 25
  // before the centre, and the depth range of 35.01 ends just past the sphere's far side.
  Vec3 eye = center + dir * back;
  Mat4 view = Mat4::view(eye, rotation);
  Mat4 proj = Mat4::orthographic(-radius, radius, -radius, radius, 0.0f, radius - back + 0.01f);
  lightViewProjection = proj * view;

  if (!shadowMap_.ensure(size)) return false;
  // Depth only: every caster of one mesh is one instanced draw of its whole index span.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
  // The pointers are taken after the sort, once the list no longer changes, so matrix i belongs to
  // drawn[i].
  std::vector<const Mat4*> models;
  models.reserve(drawn.size());
  for (const Caster& c : drawn) models.push_back(&c.model);
  uploadInstances(models);

  gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
  gl_.Viewport(0, 0, size, size);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  // With culling off both sides of a triangle cast, so open meshes and mirrored casters need no
  // winding setup here.
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so lit surfaces do not
  // shadow themselves.
  gl_.PolygonOffset(2.0f, 4.0f);
  shadow_.use();
  uploadMatrix(gl_, shadow_.uniform("uLightViewProjection"), lightViewProjection);
  for (size_t i = 0; i < drawn.size();) {
    size_t j = i;
    while (j < drawn.size() && drawn[j].mesh == drawn[i].mesh) ++j;
    const GpuMesh* g = drawn[i].mesh;
    // Materials do not matter for depth, so the submeshes are merged into one span: ranges 0 to 36
    // and 36 to 48 become one draw of 16 triangles. If all are empty, end stays 0 below first and
    // the mesh is skipped.
    uint32_t first = std::numeric_limits<uint32_t>::max(), end = 0;
    for (const SubMesh& s : g->ranges) {
      if (s.indexCount == 0) continue;
      first = std::min(first, s.firstIndex);
      end = std::max(end, s.firstIndex + s.indexCount);
    }
    if (end > first) {
      gl_.BindVertexArray(g->vao);
      pointInstances(i * sizeof(Mat4::m));
      auto count = static_cast<GLsizei>(j - i);
      gl_.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(first * sizeof(uint32_t)), count);
      ++stats.drawCalls;
      ++stats.shadowDrawCalls;
      stats.triangles += static_cast<int64_t>(end - first) / 3 * count;
    }
    i = j;
  }
  // Left on, the offset would also shift the depth of the lit meshes.
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.BindVertexArray(0);
  return true;
}

// Writes to the program in use, so p must be made current first. The sky and lit programs both get
// their values here, which keeps them in agreement.
void ScenePass::setSky(Program& p, const Light* light, const RenderSettings& settings) {
  Vec3 sky = rgb(settings.skyColor);
  float haze = std::clamp(settings.haze, 0.0f, 1.0f);
  Vec3 zenith = sky * 0.82f;
  // Haze 0 leaves the plain sky colour and haze 1 goes halfway to white: a channel of 0.4 becomes
  // 0.7 at full haze and 0.55 at half.
  Vec3 horizon = mix(sky, Vec3{1, 1, 1} * 0.5f + sky * 0.5f, haze);
  Vec3 ground = mix(rgb(settings.groundColor), horizon, 0.5f);
  // Without an active light the sun points straight up and has no glow.
  Vec3 toSun{0, 1, 0}, glow{0, 0, 0};
  if (light && light->isActiveAndEnabled()) {
    toSun = -light->direction();
    float k = std::clamp(light->intensity, 0.0f, 1.5f);
    glow = rgb(light->color) * (0.7f * k);
  }
  gl_.Uniform3f(p.uniform("uSkyZenith"), zenith.x, zenith.y, zenith.z);
  gl_.Uniform3f(p.uniform("uSkyHorizon"), horizon.x, horizon.y, horizon.z);
  gl_.Uniform3f(p.uniform("uSkyGround"), ground.x, ground.y, ground.z);
  gl_.Uniform3f(p.uniform("uSunDirection"), toSun.x, toSun.y, toSun.z);
  gl_.Uniform3f(p.uniform("uSunGlow"), glow.x, glow.y, glow.z);
}

// Must run after the clear and before any mesh: it neither tests nor writes depth, so it covers
// the whole target and everything later draws over it. Depth testing and culling are left off for
// drawCamera to turn on again.
void ScenePass::drawSky(const Camera& camera, const Mat4& viewProjection, const Light* light,
                        const RenderSettings& settings, RenderStats& stats) {
  sky_.use();
  setSky(sky_, light, settings);
  uploadMatrix(gl_, sky_.uniform("uInverseViewProjection"), viewProjection.inverse());
  Vec3 eye = camera.transform().position();
  gl_.Uniform3f(sky_.uniform("uEye"), eye.x, eye.y, eye.z);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.BindVertexArray(emptyVao_);
  // One triangle with no vertex data; the empty vertex array stands in for a mesh.
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
  gl_.DepthMask(GL_TRUE);
  ++stats.drawCalls;
  ++stats.triangles;
}

// Expects the lit program to be in use. A null material is valid and gives the default colour, no
// tiling, specular, reflection or emission, and a gloss of 0.35.
void ScenePass::setMaterial(const Material* m, const RenderSettings& settings) {
  (void)settings;
  Color color = m ? m->color : Color{};
  gl_.Uniform4f(lit_.uniform("uColor"), color.r, color.g, color.b, color.a);
  gl_.Uniform1f(lit_.uniform("uTile"), m ? m->tile : 0.0f);
  gl_.Uniform1f(lit_.uniform("uSpecular"), m ? std::clamp(m->specular, 0.0f, 1.0f) : 0.0f);
  gl_.Uniform1f(lit_.uniform("uGloss"), m ? std::clamp(m->gloss, 0.0f, 1.0f) : 0.35f);
  gl_.Uniform1f(lit_.uniform("uReflection"), m ? std::clamp(m->reflection, 0.0f, 1.0f) : 0.0f);
  gl_.Uniform1f(lit_.uniform("uEmission"), m ? std::clamp(m->emission, 0.0f, 1.0f) : 0.0f);
  GLuint texture = m ? textures_.get(m->drawnTexture(), m->textureVersion()) : 0;
  // The unit is chosen explicitly because a lightmapped batch leaves unit 1 active. The base
  // colour is multiplied by the texture, so white stands for no texture.
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture ? texture : white_);
}

// Joins neighbouring items with equal keys into one instanced draw, so five equal crates in a row
// cost one call with a count of 5. Sorting brings equal items together, but is left off where the
// order matters.
void ScenePass::drawItems(std::vector<Item>& items, bool sortForBatches, int shadowMode,
                          const RenderSettings& settings, RenderStats& stats) {
  if (items.empty()) return;
  auto key = [](const Item& a) {
    // The key must hold everything that is set once per draw. single is the renderer for objects
    // with a lightmap index, which keeps them apart since their scale and offset are uniforms; it
    // is null for the others, which can then share draws.
    return std::make_tuple(a.single, a.material, a.mesh, a.range, a.receiveShadows, a.mirrored);
  };
  if (sortForBatches)
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return key(a) < key(b); });
  std::vector<const Mat4*> models;
  models.reserve(items.size());
  // Collected after the sort, so matrix i in the buffer belongs to items[i]. One upload serves all
  // batches.
  for (const Item& i : items) models.push_back(i.model);
  uploadInstances(models);
  lit_.use();

  const Material* boundMaterial = nullptr;
  // Null is a valid material, so the pointer alone cannot tell that nothing has been set yet;
  // without this flag a first item with no material would keep stale uniforms.
  bool anyBound = false;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    // See-through pieces keep their order; runs of one kind still share a draw.
    while (j < items.size() && key(items[j]) == key(items[i])) ++j;
    const Item& it = items[i];
    const SubMesh& s = it.mesh->ranges[it.range];
    // The view's z flip turns counter-clockwise triangles clockwise on screen.
    gl_.FrontFace(it.mirrored ? GL_CCW : GL_CW);
    bool lightmapped = false;
    if (const MeshRenderer* r = it.single) {
      int index = r->lightmapIndex;
      // An index beyond the list of lightmaps falls back to ordinary lighting.
      lightmapped = index >= 0 && static_cast<size_t>(index) < settings.lightmaps.size();
      if (lightmapped) {
        const Lightmap& lm = settings.lightmaps[static_cast<size_t>(index)];
        gl_.ActiveTexture(GL_TEXTURE1);
        GLuint t = textures_.get(lm.image, 1);
        gl_.BindTexture(GL_TEXTURE_2D, t ? t : white_);
        gl_.Uniform3f(lit_.uniform("uLightmapMultiplier"), lm.multiplier.r, lm.multiplier.g,
                      lm.multiplier.b);
        const Vec4& so = r->lightmapScaleOffset;
        gl_.Uniform4f(lit_.uniform("uLightmapScaleOffset"), so.x, so.y, so.z, so.w);
      }
    }
    // Written for each batch, so a lightmapped draw does not leave its mode on for the next one.
    gl_.Uniform1i(lit_.uniform("uUseLightmap"), lightmapped ? 1 : 0);
    // Baked light replaces the light calculation, so the shadow map is not consulted for it.
    gl_.Uniform1i(lit_.uniform("uShadowMode"), it.receiveShadows && !lightmapped ? shadowMode : 0);
    if (!anyBound || boundMaterial != it.material) {
      setMaterial(it.material, settings);
      boundMaterial = it.material;
      anyBound = true;
    }
    gl_.BindVertexArray(it.mesh->vao);
    // Points instance 0 of this draw at the matrix of item i.
    pointInstances(i * sizeof(Mat4::m));
    auto count = static_cast<GLsizei>(j - i);
    gl_.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)),
                              count);
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(s.indexCount / 3) * count;
    i = j;
  }
}

// Collects the visible meshes, draws the shadow map, then fills the target: clear, sky, far
// ground, opaque pieces and blended ones. Each step relies on the GL state and depth left by those
// before it.
void ScenePass::drawCamera(const Camera& camera, const std::vector<const MeshRenderer*>& renderers,
                           const Light* light, const RenderSettings& settings, int shadowMapSize,
                           const ColorTarget& target, RenderStats& stats) {
  Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  Frustum frustum = Frustum::fromMatrix(viewProjection);
  std::vector<Visible> visible;
  const MeshRenderer* ground = nullptr;
  for (const MeshRenderer* r : renderers) {
    if (!camera.seesLayer(r->gameObject().layer)) continue;
    // Chosen before the frustum test, so the far ground is drawn even when the object's own mesh
    // is out of view. The first match wins, and it needs a material.
    if (r->reachesHorizon && !ground && !r->materials.empty()) ground = r;
    if (!frustum.intersects(r->worldBounds())) continue;
    const GpuMesh* g = meshes_.get(r->mesh);
    if (!g) continue;
    const Transform& t = r->transform();
    // The items built below point at this matrix, so the list must not change once they exist.
    visible.push_back({r, g, Mat4::trs(t.position(), t.rotation(), t.lossyScale())});
  }
  bool sky = camera.clearFlags == CameraClear::Sky;

  Mat4 lightViewProjection;
  int shadowMode = 0;
  // Runs before the target is bound, because it switches framebuffer and viewport. The null check
  // on the light comes first since the later conditions read it.
  if (light && light->shadows != LightShadows::None && shadowMapSize > 0 && !visible.empty() &&
      drawShadowMap(camera, renderers, visible, *light, shadowMapSize, lightViewProjection, stats))
    shadowMode = light->shadows == LightShadows::Hard ? 1 : 2;

  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
  gl_.Viewport(0, 0, target.width(), target.height());
  clear(camera, settings);
  if (sky) drawSky(camera, viewProjection, light, settings, stats);
  if (visible.empty() && !ground) return;

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // setSky and the uniforms below go to the current program, which may still be the sky or shadow
  // one.
  lit_.use();
  setSky(lit_, light, settings);
  uploadMatrix(gl_, lit_.uniform("uViewProjection"), viewProjection);
  uploadMatrix(gl_, lit_.uniform("uLightViewProjection"), lightViewProjection);
  // These units must match those used for binding: 0 for the material, 1 for the lightmap and 2
  // for the shadow map.
  gl_.Uniform1i(lit_.uniform("uTexture"), 0);
  gl_.Uniform1i(lit_.uniform("uLightmap"), 1);
  gl_.Uniform1i(lit_.uniform("uShadowMap"), 2);
  Vec3 toLight{0, 1, 0};
  // With no light the direct part is black and the ambient light remains.
  Vec3 lightColor{0, 0, 0};
  if (light) {
    toLight = -light->direction();
    float k = std::max(light->intensity, 0.0f);
    lightColor = Vec3{light->color.r, light->color.g, light->color.b} * k;
  }
  // Colours are display colours; the shader lights in linear light.
  auto linear = [](Vec3 c) {
    return Vec3{std::pow(c.x, 2.2f), std::pow(c.y, 2.2f), std::pow(c.z, 2.2f)};
  };
  // Intensity was multiplied in before the curve, so doubling it gives about 4.6 times the linear
  // light (2 to the power 2.2).
  lightColor = linear(lightColor) * 1.6f;
  Vec3 ambient = linear(rgb(settings.ambientColor)) * 1.6f;
  Vec3 groundLight = linear(rgb(settings.groundColor)) * 1.6f;
  // Light from below is the ambient light tinted by the ground colour, so black ground sends none
  // up.
  Vec3 bounced{ambient.x * groundLight.x, ambient.y * groundLight.y, ambient.z * groundLight.z};
  bounced = bounced * 2.0f;
  Vec3 eye = camera.transform().position();
  gl_.Uniform3f(lit_.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  gl_.Uniform3f(lit_.uniform("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
  gl_.Uniform3f(lit_.uniform("uAmbient"), ambient.x, ambient.y, ambient.z);
  gl_.Uniform3f(lit_.uniform("uGroundAmbient"), bounced.x, bounced.y, bounced.z);
  gl_.Uniform3f(lit_.uniform("uEye"), eye.x, eye.y, eye.z);
  gl_.Uniform1f(lit_.uniform("uExposure"), std::clamp(settings.exposure, 0.1f, 4.0f));
  // Fog applies only when this camera draws a sky.
  gl_.Uniform1f(lit_.uniform("uFogDensity"),
                sky ? std::clamp(settings.fogDensity, 0.0f, 0.05f) : 0.0f);
  gl_.Uniform1f(lit_.uniform("uShadowStrength"),
                light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
  // A shadow mode above 0 means the map was made, so its size is not zero here.
  if (shadowMode) {
    float texel = 1.0f / static_cast<float>(shadowMap_.size());
    gl_.Uniform2f(lit_.uniform("uShadowTexel"), texel, texel);
  }
  gl_.ActiveTexture(GL_TEXTURE2);
  gl_.BindTexture(GL_TEXTURE_2D, shadowMode ? shadowMap_.texture() : 0);
  // Gives the lightmap sampler a valid texture for draws that have no lightmap.
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, white_);

  // The ground out to the horizon goes first without depth writes: the level's own ground
  // and everything else draw over it, so the two never fight over depth.
  if (ground) {
    if (const GpuMesh* g = meshes_.get(horizon_)) {
      const Transform& t = ground->transform();
      // Keeps the ground's position and rotation but drops its scale, so the plane's extent does
      // not depend on how the level's ground was scaled.
      Mat4 model = Mat4::trs(t.position(), t.rotation(), {1, 1, 1});
      std::vector<Item> far = {
          {g, 0, ground->materials.front().get(), nullptr, ground->receiveShadows, false, &model}};
      gl_.DepthMask(GL_FALSE);
      drawItems(far, false, shadowMode, settings, stats);
      gl_.DepthMask(GL_TRUE);
    }
  }

  // Opaque first with depth writes; see-through materials after, blended, without them.
  std::vector<Item> opaque, blended;
  for (const Visible& v : visible) {
    const MeshRenderer& r = *v.renderer;
    bool flip = mirrored(r.transform());
    bool lightmapped = r.lightmapIndex >= 0;
    for (size_t i = 0; i < v.mesh->ranges.size(); ++i) {
      const SubMesh& s = v.mesh->ranges[i];
      if (s.indexCount == 0) continue;
      const Material* m = nullptr;
      // Ranges beyond the last material reuse it: with 3 ranges and 2 materials, range 2 takes
      // material 1. With no materials the piece is drawn as opaque with the defaults.
      if (!r.materials.empty()) m = r.materials[std::min(i, r.materials.size() - 1)].get();
      float alpha = m ? m->color.a : 1.0f;
      Item item{
          v.mesh,  static_cast<uint32_t>(i), m, lightmapped ? &r : nullptr, r.receiveShadows, flip,
          &v.model};
      (alpha < 1.0f ? blended : opaque).push_back(item);
    }
  }
  // Depth testing settles what is in front among opaque pieces, so they may be reordered for
  // batching. Blended ones mix with what is already there and keep the order of the renderers
  // list.
  drawItems(opaque, true, shadowMode, settings, stats);
  if (!blended.empty()) {
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.3 over 1 gives 0.3 + 0.7
    // = 1, where the colour factors would give 0.79.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    drawItems(blended, false, shadowMode, settings, stats);
  }
  // Blending off, depth writes on and counter-clockwise fronts are GL's defaults, restored for
  // whatever draws next.
  gl_.Disable(GL_BLEND);
  gl_.DepthMask(GL_TRUE);
  gl_.FrontFace(GL_CCW);
  gl_.BindVertexArray(0);
}

}  // namespace rd::gl
