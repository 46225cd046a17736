// Tileable value noise and the patterns built on it. Texels with alpha below 255 are paint of
// their own (lane lines, stripes, checks) that the material's colour leaves alone.
#include "level/look/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float random01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(hash(x, y, seed) & 0xffffffu) / 16777215.0f;
}

// Value noise with a lattice of `px` by `py` cells across the unit square, wrapping at its
// edges (so stretched grain still tiles).
float noise(float u, float v, int px, int py, uint32_t seed) {
  float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
  float fx = std::floor(x), fy = std::floor(y);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto wrap = [](float c, int period) {
    int i = static_cast<int>(c) % period;
    return static_cast<uint32_t>(i < 0 ? i + period : i);
  };
  uint32_t x0 = wrap(fx, px), x1 = wrap(fx + 1, px), y0 = wrap(fy, py), y1 = wrap(fy + 1, py);
  float a = random01(x0, y0, seed), b = random01(x1, y0, seed);
  float c = random01(x0, y1, seed), d = random01(x1, y1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float noise(float u, float v, int period, uint32_t seed) {
  return noise(u, v, period, period, seed);
}

// Octaves of noise from `period` up, 0..1 around 0.5.
float fbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * noise(u, v, period << o, seed + static_cast<uint32_t>(o) * 101u);
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

struct Texel {
  float r, g, b;
  float own = 0;  ///< 1: the texel's own paint, untinted
};

Texel grey(float l) {
  return {l, l, l};
}

using Painter = std::function<Texel(float u, float v, int x, int y)>;

std::shared_ptr<const rd::Image> paint(int size, const Painter& p) {
  auto image = std::make_shared<rd::Image>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Texel t = p(u, v, x, y);
      uint8_t* px = image->pixel(x, y);
      auto byte = [](float f) {
        return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
      };
      px[0] = byte(t.r);
      px[1] = byte(t.g);
      px[2] = byte(t.b);
      px[3] = byte(1.0f - t.own);
    }
  return image;
}

// Distance from u to the nearest of lines repeating every `step`, in units of u.
float lineDistance(float u, float step) {
  float f = std::fmod(u, step);
  return std::min(f, step - f);
}

// 10 m of road per repeat, road centred on u = 0: dashed centre line, solid edge lines 0.3 m in.
Texel asphalt(float u, float v, int, int) {
  float grain = fbm(u, v, 64, 2, 11) - 0.5f;
  float patches = fbm(u, v, 4, 3, 12) - 0.5f;
  float speck = random01(static_cast<uint32_t>(u * 4096), static_cast<uint32_t>(v * 4096), 13);
  float l = 0.82f + grain * 0.22f + patches * 0.12f + (speck > 0.985f ? 0.12f : 0.0f);
  // Tyre-worn lanes are a touch darker.
  float lane = std::abs(std::abs(u - 0.5f) - 0.27f);
  l -= 0.04f * std::max(0.0f, 1.0f - lane / 0.08f);
  bool centre = lineDistance(u, 1.0f) < 0.0075f && std::fmod(v, 1.0f) < 0.3f;
  bool edge = std::abs(std::abs(u - 0.5f) - 0.03f) < 0.0075f;
  if (centre || edge) {
    float wear = 0.86f + 0.14f * fbm(u, v, 32, 2, 14);
    return {0.93f * wear, 0.93f * wear, 0.9f * wear, wear > 0.9f ? 1.0f : 0.75f};
  }
  return grey(l);
}

Texel grass(float u, float v, int, int) {
  float clumps = fbm(u, v, 6, 3, 21);
  float blades = noise(u, v, 96, 24, 22) * 0.6f + noise(u, v, 128, 23) * 0.4f;
  float l = 0.7f + (clumps - 0.5f) * 0.35f + (blades - 0.5f) * 0.35f;
  float warm = (fbm(u, v, 3, 2, 24) - 0.5f) * 0.12f;
  return {l * (1 + warm), l, l * (1 - warm * 0.5f)};
}

Texel sand(float u, float v, int, int) {
  float warp = fbm(u, v, 4, 2, 31) * 2.0f;
  float ripple = std::sin((v * 9.0f + warp) * 2 * kPi) * 0.5f + 0.5f;
  float grain = random01(static_cast<uint32_t>(u * 512), static_cast<uint32_t>(v * 512), 32);
  float l =
      0.84f + (ripple - 0.5f) * 0.1f + (grain - 0.5f) * 0.12f + (fbm(u, v, 8, 2, 33) - 0.5f) * 0.1f;
  return grey(l);
}

// Soft drifts with a few glints.
Texel snow(float u, float v, int, int) {
  float drift = fbm(u, v, 3, 3, 141);
  float glint = random01(static_cast<uint32_t>(u * 512), static_cast<uint32_t>(v * 512), 142);
  return grey(0.9f + (drift - 0.5f) * 0.12f + (glint > 0.992f ? 0.08f : 0.0f));
}

Texel concrete(float u, float v, int, int) {
  float l = 0.86f + (fbm(u, v, 16, 3, 41) - 0.5f) * 0.16f + (fbm(u, v, 3, 2, 42) - 0.5f) * 0.1f;
  if (random01(static_cast<uint32_t>(u * 256), static_cast<uint32_t>(v * 256), 43) > 0.99f)
    l -= 0.2f;
  // A joint between slabs at the repeat's edge.
  if (lineDistance(u, 1.0f) < 0.006f || lineDistance(v, 1.0f) < 0.006f) l *= 0.72f;
  return grey(l);
}

// Diamond tread plate in panels with seams and rivets.
Texel steel(float u, float v, int, int) {
  float l = 0.78f + (fbm(u, v, 16, 2, 51) - 0.5f) * 0.1f;
  float cu = u * 10.0f, cv = v * 10.0f;
  float fu = cu - std::floor(cu) - 0.5f, fv = cv - std::floor(cv) - 0.5f;
  bool odd = (static_cast<int>(std::floor(cu)) + static_cast<int>(std::floor(cv))) % 2 != 0;
  float a = odd ? fu + fv : fu - fv, b = odd ? fu - fv : fu + fv;
  if (std::abs(a) < 0.09f && std::abs(b) < 0.34f) l += a > 0 ? 0.14f : -0.1f;
  if (lineDistance(u, 0.5f) < 0.006f || lineDistance(v, 1.0f) < 0.006f) l *= 0.55f;
  float ru = lineDistance(u, 0.5f), rv = lineDistance(v, 0.125f);
  if (ru > 0.015f && ru < 0.035f && rv < 0.012f) l += 0.15f;
  return grey(l);
}

// Yellow and black diagonal stripes, a little worn.
Texel hazard(float u, float v, int, int) {
  float s = std::fmod(u + v, 0.5f);
  float wear = (fbm(u, v, 8, 3, 61) - 0.5f) * 0.16f;
  if (s < 0.25f) return {0.96f + wear, 0.76f + wear, 0.08f, 1};
  return {0.08f + wear * 0.3f, 0.08f + wear * 0.3f, 0.08f, 1};
}

// Corrugated sheet: ribs along v, a little rust.
Texel corrugated(float u, float v, int, int) {
  float rib = std::sin(u * 12.0f * 2 * kPi);
  float l = 0.8f + rib * 0.13f + (fbm(u, v, 8, 3, 71) - 0.5f) * 0.08f;
  float rust = std::max(0.0f, fbm(u, v * 0.5f, 6, 3, 72) - 0.62f) * 1.6f;
  if (lineDistance(v, 1.0f) < 0.01f) l *= 0.6f;
  return {l * (1 - rust * 0.2f), l * (1 - rust * 0.45f), l * (1 - rust * 0.7f)};
}

// Planks along v with dark gaps and a grain.
Texel timber(float u, float v, int, int) {
  float board = std::floor(u * 6.0f);
  float grain = noise(u * 6.0f - board, v, 40, 10, 81 + static_cast<uint32_t>(board));
  float streak = std::sin((u * 60.0f + grain * 4.0f) * kPi) * 0.5f + 0.5f;
  float tone = 0.72f + random01(static_cast<uint32_t>(board), 0, 82) * 0.16f;
  float l = tone + (streak - 0.5f) * 0.1f + (grain - 0.5f) * 0.12f;
  float gap = std::fmod(u * 6.0f, 1.0f);
  if (gap < 0.04f || gap > 0.96f) l *= 0.4f;
  float end = std::fmod(v + random01(static_cast<uint32_t>(board), 1, 83), 1.0f);
  if (end < 0.01f) l *= 0.5f;
  return {l, l * 0.82f, l * 0.62f};
}

// Black and white checks, four by four per repeat.
Texel checker(float u, float v, int, int) {
  bool black = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
  float l = black ? 0.06f : 0.95f;
  return {l, l, l, 1};
}

Texel water(float u, float v, int, int) {
  float w = fbm(u, v, 8, 3, 91);
  float crest = std::pow(std::max(0.0f, std::sin((u * 5 + w * 3) * 2 * kPi)), 12.0f);
  return grey(0.78f + (w - 0.5f) * 0.3f + crest * 0.25f);
}

Texel rock(float u, float v, int, int) {
  float l = 0.75f + (fbm(u, v, 4, 4, 101) - 0.5f) * 0.45f;
  float crack = std::abs(noise(u, v, 6, 102) - 0.5f);
  if (crack < 0.02f) l *= 0.6f;
  return grey(l);
}

Texel leaves(float u, float v, int, int) {
  float blobs = fbm(u, v, 12, 3, 111);
  float l = 0.62f + (blobs - 0.5f) * 0.7f;
  return {l * 0.95f, l, l * 0.9f};
}

Texel bark(float u, float v, int, int) {
  float furrow = noise(u, v, 24, 4, 121);
  return grey(0.6f + (furrow - 0.5f) * 0.5f + (noise(u, v, 64, 122) - 0.5f) * 0.1f);
}

// Lit windows in rows over a concrete face.
Texel facade(float u, float v, int, int) {
  Texel c = concrete(u, v, 0, 0);
  float wu = std::fmod(u * 4.0f, 1.0f), wv = std::fmod(v * 4.0f, 1.0f);
  if (wu > 0.2f && wu < 0.8f && wv > 0.3f && wv < 0.8f) {
    float lit = random01(static_cast<uint32_t>(u * 4), static_cast<uint32_t>(v * 4), 131);
    float l = lit > 0.55f ? 0.85f : 0.18f;
    return {l, l * (lit > 0.55f ? 0.8f : 1.0f), l * (lit > 0.55f ? 0.55f : 1.2f), 1};
  }
  return c;
}

struct Recipe {
  const char* name;
  int size;
  Texel (*painter)(float, float, int, int);
};

const std::array<Recipe, 15> kRecipes = {{
    {"asphalt", 256, asphalt},
    {"grass", 128, grass},
    {"sand", 128, sand},
    {"concrete", 128, concrete},
    {"steel", 128, steel},
    {"hazard", 64, hazard},
    {"corrugated", 128, corrugated},
    {"timber", 128, timber},
    {"checker", 64, checker},
    {"water", 128, water},
    {"rock", 128, rock},
    {"leaves", 64, leaves},
    {"bark", 64, bark},
    {"facade", 128, facade},
    {"snow", 128, snow},
}};

struct Slot {
  std::once_flag made;
  std::shared_ptr<const rd::Image> image;
};

std::array<Slot, kRecipes.size()>& slots() {
  static std::array<Slot, kRecipes.size()> s;
  return s;
}

}  // namespace

std::shared_ptr<const rd::Image> surfaceTexture(std::string_view name) {
  for (size_t i = 0; i < kRecipes.size(); ++i) {
    if (name != kRecipes[i].name) continue;
    Slot& s = slots()[i];
    std::call_once(s.made, [&] { s.image = paint(kRecipes[i].size, kRecipes[i].painter); });
    return s.image;
  }
  return nullptr;
}

bool useSurfaceTexture(rd::Material& material, std::string_view name) {
  const auto& names = surfaceTextureNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return false;
  material.texture = nullptr;
  material.makeTexture = [known = *it] { return surfaceTexture(known); };
  return true;
}

const std::vector<std::string>& surfaceTextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : kRecipes) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

void prepareSurfaceTextures() {
  // Joined at exit, before the slots it fills are gone (they were made first).
  struct Worker {
    std::thread thread;
    Worker() {
      slots();
      surfaceTextureNames();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
      // A page without threads makes each texture when a level first asks for it.
      return;
#else
      try {
        thread = std::thread([] {
          for (const std::string& n : surfaceTextureNames()) surfaceTexture(n);
        });
      } catch (const std::system_error&) {
        // No thread to spare: the textures are made on first use instead.
      }
#endif
    }
    ~Worker() {
      if (thread.joinable()) thread.join();
    }
  };
  static Worker worker;
}

}  // namespace content
