// Draws the UI sprites with anti-aliased distance shapes and gradients, packed into one atlas.
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/api/Log.h"
#include "platform/engine/FieldCodec.h"

namespace rd {
namespace {

// Paints the UI's sprites into one image and records where each landed. Shapes are signed distance
// functions; Canvas turns a distance into edge coverage and blends a colour over the pixels
// already there, so the order of paint calls is the layering, back to front. Each drawing function
// builds its picture from such layers, in pixels with y pointing down. The constructor lists the
// sprites, packs them into rows and stores their texture coordinates, which find() then serves by
// name.
constexpr float kPi = 3.14159265358979f;
constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;

struct P {
  float x, y;
};
P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
float len(P a) {
  return std::sqrt(a.x * a.x + a.y * a.y);
}

// Signed distances in pixels: negative inside.
float circle(P p, P c, float r) {
  return len(p - c) - r;
}
// hw and hh are half the outer size, corners included, so r should not exceed either. The box is
// shrunk by r and grown back. With hw 10 and r 3, a point 12 to the right of the centre has qx = 5
// and so a distance of 5 - 3 = 2.
float roundBox(P p, P c, float hw, float hh, float r) {
  float qx = std::fabs(p.x - c.x) - hw + r, qy = std::fabs(p.y - c.y) - hh + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A thick line with round ends. h is where p projects onto the line, held to 0..1 so that past an
// end the distance is to that end point. a and b must differ, or the division is by zero.
float segment(P p, P a, P b, float r) {
  P pa = p - a, ba = b - a;
  float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// The band reaches halfWidth to both sides of r: r 100 with halfWidth 16 covers 84 to 116.
float ring(P p, P c, float r, float halfWidth) {
  return std::fabs(len(p - c) - r) - halfWidth;
}
// Takes the distance to the nearest edge and makes it negative inside. A ray from p towards +x
// flips `inside` at each edge it crosses, so concave outlines such as stars work too. Neighbouring
// points must differ.
float polygon(P p, const std::vector<P>& v) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, which closes the outline without repeating its first
  // point.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    P e = v[j] - v[i], w = p - v[i];
    float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    d = std::min(d, len({w.x - e.x * h, w.y - e.y * h}));
    // Passes only when the edge's ends lie on different sides of p.y, so the division below never
    // meets a zero height.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}
Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// One sprite's rectangle of the atlas; shapes are painted over what is there.
struct Canvas {
  Canvas(Image& image, int x, int y, int width, int height)
      : img(image),
        ox(x),
        oy(y),
        iw(width),
        ih(height),
        w(static_cast<float>(width)),
        h(static_cast<float>(height)) {}
  Image& img;
  int ox, oy, iw, ih;
  float w, h;  ///< pixels
  template <class Sdf, class Col>
  void paint(Sdf sdf, Col col) {
    // Visits only the sprite's own rectangle, so a shape that reaches past it is cut off and
    // cannot paint over a neighbour.
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Coverage falls from full to none across one pixel: a distance of -0.5 gives 1, 0 gives
        // 0.5 and 0.5 gives 0. Distances must therefore be in pixels for edges to look smooth.
        float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
        if (cover <= 0) continue;
        Color c = col(p);
        float a = c.a * cover;
        uint8_t* d = img.pixel(ox + x, oy + y);
        // Blends over the old pixel with colour not premultiplied by alpha, hence the division by
        // outA. White at alpha 0.5 over opaque black gives outA 1 and a channel of 0.5, stored as
        // 128.
        float da = d[3] / 255.0f, outA = a + da * (1 - a);
        auto ch = [&](int i, float s) {
          // outA is zero when a fully transparent colour meets an empty pixel.
          float v = outA > 0 ? (s * a + d[i] / 255.0f * da * (1 - a)) / outA : 0;
          d[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        ch(0, c.r);
        ch(1, c.g);
        ch(2, c.b);
        d[3] = static_cast<uint8_t>(std::lround(outA * 255));
      }
  }
  template <class Sdf>
  void fill(Sdf sdf, Color c) {
    paint(sdf, [c](P) { return c; });
  }
  // A vertical gradient from `top` to `bottom` over the sprite's height.
  template <class Sdf>
  void gradient(Sdf sdf, Color top, Color bottom) {
    float hh = h;
    paint(sdf, [=](P p) { return mix(top, bottom, p.y / hh); });
  }
  P centre() const { return {w * 0.5f, h * 0.5f}; }
};

const Color kWhite{1, 1, 1, 1}, kShade{0.80f, 0.82f, 0.86f, 1}, kEdge{0.55f, 0.58f, 0.64f, 1};
const Color kShadow{0, 0, 0, 0.35f}, kDark{0.16f, 0.17f, 0.20f, 1}, kDarker{0.09f, 0.10f, 0.12f, 1};

// A rounded, lit plate: shadow, rim, face gradient, top highlight.
void plate(Canvas& cv, float r, float inset) {
  P c = cv.centre();
  // The inset leaves room for the shadow, which sits 2 pixels lower: a 64 pixel high plate with
  // inset 3 has hh 29, and its shadow ends at 32 + 2 + 29 = 63.
  float hw = cv.w * 0.5f - inset, hh = cv.h * 0.5f - inset;
  cv.fill([=](P p) { return roundBox(p, {c.x, c.y + 2}, hw, hh, r); }, kShadow);
  cv.gradient([=](P p) { return roundBox(p, c, hw, hh - 1, r); }, kShade, kEdge);
  cv.gradient(
      [=](P p) {
        // The face is smaller than the rim and 1 pixel higher, so the rim shows 1 pixel above, 2
        // at the sides and 3 below.
        return roundBox(p, {c.x, c.y - 1}, hw - 2, hh - 3, r - 2);
      },
      kWhite, kShade);
}

void roundPlate(Canvas& cv, Color top, Color bottom) {
  P c = cv.centre();
  // Taken from the width alone, so the sprite should be square. The 4 pixels left over hold the
  // lowered shadow.
  float r = cv.w * 0.5f - 4;
  cv.fill([=](P p) { return circle(p, {c.x, c.y + 2}, r); }, kShadow);
  cv.gradient([=](P p) { return circle(p, c, r - 1); }, mix(bottom, kDarker, 0.3f), bottom);
  cv.gradient([=](P p) { return circle(p, {c.x, c.y - 1}, r - 4); }, top, bottom);
}

void wheel(Canvas& cv) {
  P c = cv.centre();
  // At 256 pixels R is about 107.5; the shadow, 17 wide either way and 3 lower, ends near 127.5,
  // just within the sprite's 128.
  float R = cv.w * 0.42f;
  Color rim0{0.30f, 0.31f, 0.35f, 1}, rim1{0.10f, 0.10f, 0.12f, 1};
  cv.fill([=](P p) { return ring(p, {c.x, c.y + 3}, R, 17); }, kShadow);
  auto spokes = [=](P p) {
    float d = segment(p, c, {c.x - R, c.y + 6}, 11);
    // The minimum of several distances joins the shapes into one, so overlaps are painted once and
    // show no seams.
    d = std::min(d, segment(p, c, {c.x + R, c.y + 6}, 11));
    d = std::min(d, segment(p, c, {c.x, c.y + R}, 12));
    return d;
  };
  // Spokes go under the rim, which covers their outer ends; the hub discs come later and cover the
  // point where they meet.
  cv.gradient(spokes, {0.42f, 0.43f, 0.47f, 1}, {0.20f, 0.21f, 0.24f, 1});
  cv.gradient([=](P p) { return ring(p, c, R, 16); }, rim0, rim1);
  cv.fill([=](P p) { return ring(p, {c.x, c.y - 3}, R - 2, 5); }, {1, 1, 1, 0.12f});
  // A marker at the top shows how far the wheel is turned.
  cv.fill([=](P p) { return roundBox(p, {c.x, c.y - R}, 7, 17, 3); }, {0.95f, 0.30f, 0.20f, 1});
  cv.gradient([=](P p) { return circle(p, c, 34); }, {0.50f, 0.52f, 0.56f, 1},
              {0.22f, 0.23f, 0.26f, 1});
  cv.gradient([=](P p) { return circle(p, c, 24); }, {0.25f, 0.26f, 0.30f, 1},
              {0.12f, 0.12f, 0.14f, 1});
  cv.fill([=](P p) { return circle(p, c, 10); }, {0.95f, 0.30f, 0.20f, 1});
}

void pedal(Canvas& cv, bool pressed, bool gas) {
  P c = cv.centre();
  // A pressed pedal shrinks by 5 pixels on every side and darkens, but its sprite keeps the same
  // size, so swapping the two does not shift it.
  float shrink = pressed ? 5.0f : 0.0f;
  float hw = cv.w * 0.5f - 10 - shrink, hh = cv.h * 0.5f - 8 - shrink;
  Color accent = gas ? Color{0.25f, 0.80f, 0.35f, 1} : Color{0.90f, 0.25f, 0.22f, 1};
  float dim = pressed ? 0.7f : 1.0f;
  cv.fill([=](P p) { return roundBox(p, {c.x, c.y + 4}, hw, hh, 18); }, kShadow);
  cv.gradient([=](P p) { return roundBox(p, c, hw, hh, 18); },
              {0.40f * dim, 0.41f * dim, 0.45f * dim, 1},
              {0.15f * dim, 0.15f * dim, 0.17f * dim, 1});
  cv.fill([=](P p) { return roundBox(p, c, hw - 6, hh - 6, 13); }, {0.08f, 0.08f, 0.09f, 0.6f});
  // Rubber ribs: vertical on the gas pedal, horizontal on the brake.
  int ribs = 4;
  for (int i = 0; i < ribs; ++i) {
    // Spreads the ribs evenly over -1..1: four of them land at -0.75, -0.25, 0.25 and 0.75.
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(ribs) * 2 - 1;
    if (gas)
      cv.fill(
          [=](P p) {
            return segment(p, {c.x + t * (hw - 16), c.y - hh + 20},
                           {c.x + t * (hw - 16), c.y + hh - 20}, 4);
          },
          {0.45f * dim, 0.46f * dim, 0.50f * dim, 1});
    else
      cv.fill(
          [=](P p) {
            return segment(p, {c.x - hw + 18, c.y + t * (hh - 18)},
                           {c.x + hw - 18, c.y + t * (hh - 18)}, 4);
          },
          {0.45f * dim, 0.46f * dim, 0.50f * dim, 1});
  }
  Color a = pressed ? mix(accent, kWhite, 0.25f) : accent;
  // The absolute distance less 2.5 turns the plate's outline into a band 5 pixels wide.
  cv.fill([=](P p) { return std::fabs(roundBox(p, c, hw, hh, 18)) - 2.5f; }, a);
}

// The letters of the gear button, drawn from strokes.
void letterD(Canvas& cv, Color col) {
  P c = cv.centre();
  float s = cv.h * 0.2f;
  cv.fill(
      [=](P p) {
        float d = segment(p, {c.x - s * 0.8f, c.y - s}, {c.x - s * 0.8f, c.y + s}, 7);
        float arc = ring(p, {c.x - s * 0.2f, c.y}, s, 7);
        // A distance of 1 or more gives no coverage, so this drops the ring's left half; the stem
        // and two short strokes close the letter.
        if (p.x < c.x - s * 0.2f) arc = std::max(arc, 1.0f);
        d = std::min(d, arc);
        d = std::min(d, segment(p, {c.x - s * 0.8f, c.y - s}, {c.x - s * 0.2f, c.y - s}, 7));
        d = std::min(d, segment(p, {c.x - s * 0.8f, c.y + s}, {c.x - s * 0.2f, c.y + s}, 7));
        return d;
      },
      col);
}
void letterR(Canvas& cv, Color col) {
  P c = cv.centre();
  float s = cv.h * 0.2f;
  cv.fill(
      [=](P p) {
        float d = segment(p, {c.x - s * 0.7f, c.y - s}, {c.x - s * 0.7f, c.y + s}, 7);
        float bowl = ring(p, {c.x, c.y - s * 0.5f}, s * 0.5f, 7);
        // Keeps the right half of the bowl. The strokes below join it to the stem at the top and
        // at mid height, and the last one is the leg.
        if (p.x < c.x) bowl = std::max(bowl, 1.0f);
        d = std::min(d, bowl);
        d = std::min(d, segment(p, {c.x - s * 0.7f, c.y - s}, {c.x, c.y - s}, 7));
        d = std::min(d, segment(p, {c.x - s * 0.7f, c.y}, {c.x, c.y}, 7));
        d = std::min(d, segment(p, {c.x, c.y}, {c.x + s * 0.7f, c.y + s}, 7));
        return d;
      },
      col);
}

void arrow(Canvas& cv, bool left) {
  roundPlate(cv, {0.40f, 0.42f, 0.48f, 1}, {0.16f, 0.17f, 0.20f, 1});
  P c = cv.centre();
  // k mirrors the triangle. Its tip lies s from the centre and its base half of s behind it.
  float k = left ? -1.0f : 1.0f, s = cv.w * 0.22f;
  std::vector<P> tri{
      {c.x + k * s, c.y}, {c.x - k * s * 0.5f, c.y - s}, {c.x - k * s * 0.5f, c.y + s}};
  // Taking 3 off the distance grows the triangle by 3 pixels and rounds its corners.
  cv.fill([=](P p) { return polygon(p, tri) - 3; }, kWhite);
}

std::vector<P> starPoints(P c, float outer, float inner) {
  std::vector<P> v;
  // Ten points, 36 degrees apart, alternate between the outer and inner radius. The first points
  // straight up, because y grows downward.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

void lockIcon(Canvas& cv) {
  P c = cv.centre();
  // The sizes below are written for a sprite 96 pixels wide and scale with it.
  float s = cv.w / 96.0f;
  cv.fill(
      [=](P p) {
        float arc = ring(p, {c.x, c.y - 8 * s}, 17 * s, 5 * s);
        // Keeps only the upper half of the ring; the two segments carry it down on either side.
        if (p.y > c.y - 8 * s) arc = std::max(arc, 1.0f);
        return std::min(
            arc,
            std::min(segment(p, {c.x - 17 * s, c.y - 8 * s}, {c.x - 17 * s, c.y + 4 * s}, 5 * s),
                     segment(p, {c.x + 17 * s, c.y - 8 * s}, {c.x + 17 * s, c.y + 4 * s}, 5 * s)));
      },
      {0.80f, 0.82f, 0.86f, 1});
  // Painted after the shackle so that the body hides its lower ends.
  cv.gradient(
      [=](P p) {
        return roundBox(p, {c.x, c.y + 16 * s}, 28 * s, 22 * s, 6 * s);
      },
      {1.0f, 0.84f, 0.30f, 1}, {0.85f, 0.55f, 0.10f, 1});
  cv.fill(
      [=](P p) {
        return std::min(circle(p, {c.x, c.y + 12 * s}, 6 * s),
                        segment(p, {c.x, c.y + 12 * s}, {c.x, c.y + 26 * s}, 3 * s));
      },
      {0.30f, 0.18f, 0.05f, 1});
}

void coin(Canvas& cv) {
  P c = cv.centre();
  float r = cv.w * 0.5f - 4;
  cv.fill([=](P p) { return circle(p, {c.x, c.y + 2}, r); }, kShadow);
  cv.gradient([=](P p) { return circle(p, c, r); }, {0.98f, 0.78f, 0.20f, 1},
              {0.75f, 0.45f, 0.05f, 1});
  cv.gradient([=](P p) { return circle(p, c, r - 7); }, {1.0f, 0.92f, 0.45f, 1},
              {0.90f, 0.62f, 0.12f, 1});
  auto star = starPoints(c, r * 0.55f, r * 0.23f);
  cv.fill([=](P p) { return polygon(p, star); }, {0.80f, 0.50f, 0.06f, 1});
  cv.fill(
      [=](P p) {
        // The maximum keeps only the overlap of both discs, so the highlight stays on the face and
        // off the rim.
        return std::max(circle(p, {c.x - r * 0.3f, c.y - r * 0.3f}, r * 0.35f),
                        circle(p, c, r - 8));
      },
      {1, 1, 1, 0.25f});
}

void cog(Canvas& cv) {
  P c = cv.centre();
  float R = cv.w * 0.30f;
  cv.fill(
      [=](P p) {
        P d = p - c;
        float a = std::atan2(d.y, d.x);
        // cos(8a) makes eight teeth; tripling and clamping flattens the tips and gaps, and the
        // rest maps it to 0..1. At 96 pixels the edge runs between about 28.8 and 37.4 from the
        // centre.
        float tooth = std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
        float body = len(d) - (R + tooth * cv.w * 0.09f);
        // The negated disc is positive inside its radius, so the maximum cuts a hole in the
        // middle.
        return std::max(body, -(len(d) - R * 0.42f));
      },
      kWhite);
}

// One row of the sprite table: the size to reserve, in atlas pixels, and the function that paints
// into a canvas of that size.
struct Entry {
  const char* name;
  int w, h;
  float border;  ///< atlas pixels kept at the corners; 0 = stretch
  std::function<void(Canvas&)> draw;
};

}  // namespace

const SpriteAtlas& SpriteAtlas::get() {
  // The first call draws the whole atlas; later calls return the same object.
  static const SpriteAtlas atlas;
  return atlas;
}

const SpriteInfo* SpriteAtlas::find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  // Null for an unknown name and also for a sprite that did not fit in the atlas.
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

SpriteAtlas::SpriteAtlas() : image_(kAtlasWidth, kAtlasHeight) {
  const Color blueTop{0.35f, 0.62f, 0.98f, 1}, blueBottom{0.12f, 0.33f, 0.75f, 1};
  std::vector<Entry> entries = {
      {"wheel", 256, 256, 0, wheel},
      {"gas", 112, 160, 0, [](Canvas& c) { pedal(c, false, true); }},
      {"gas_pressed", 112, 160, 0, [](Canvas& c) { pedal(c, true, true); }},
      {"brake", 144, 128, 0, [](Canvas& c) { pedal(c, false, false); }},
      {"brake_pressed", 144, 128, 0, [](Canvas& c) { pedal(c, true, false); }},
      {"gear_d", 112, 112, 0,
       [=](Canvas& c) {
         roundPlate(c, blueTop, blueBottom);
         letterD(c, kWhite);
       }},
      {"gear_r", 112, 112, 0,
       [](Canvas& c) {
         roundPlate(c, {0.98f, 0.55f, 0.35f, 1}, {0.80f, 0.22f, 0.15f, 1});
         letterR(c, kWhite);
       }},
      {"arrow_left", 128, 128, 0, [](Canvas& c) { arrow(c, true); }},
      {"arrow_right", 128, 128, 0, [](Canvas& c) { arrow(c, false); }},
      {"lock", 96, 96, 0, lockIcon},
      {"button", 128, 64, 26, [](Canvas& c) { plate(c, 22, 3); }},
      {"button_round", 112, 112, 0, [](Canvas& c) { roundPlate(c, kWhite, kShade); }},
      {"coin", 96, 96, 0, coin},
      {"panel", 96, 96, 24, [](Canvas& c) { plate(c, 14, 2); }},
      {"panel_round", 128, 128, 50, [](Canvas& c) { plate(c, 44, 2); }},
      {"bar_back", 64, 32, 15,
       [](Canvas& c) {
         P m = c.centre();
         c.gradient([=](P p) { return roundBox(p, m, 31, 15, 15); }, {0, 0, 0, 0.55f},
                    {0, 0, 0, 0.35f});
         c.fill([=](P p) { return std::fabs(roundBox(p, m, 31, 15, 15)) - 1.0f; },
                {1, 1, 1, 0.25f});
       }},
      {"bar_fill", 64, 32, 15,
       [](Canvas& c) {
         P m = c.centre();
         c.gradient([=](P p) { return roundBox(p, m, 29, 13, 13); }, kWhite, kShade);
         c.fill([=](P p) { return roundBox(p, {m.x, m.y - 5}, 24, 3, 3); }, {1, 1, 1, 0.5f});
       }},
      {"white", 8, 8, 0, [](Canvas& c) { c.fill([](P) { return -1.0f; }, kWhite); }},
      {"star", 96, 96, 0,
       [](Canvas& c) {
         auto outer = starPoints(c.centre(), 44, 19), inner = starPoints(c.centre(), 34, 14);
         c.gradient([=](P p) { return polygon(p, outer) - 1; }, {1.0f, 0.85f, 0.30f, 1},
                    {0.90f, 0.55f, 0.08f, 1});
         c.gradient([=](P p) { return polygon(p, inner); }, {1.0f, 0.95f, 0.60f, 1},
                    {1.0f, 0.72f, 0.18f, 1});
       }},
      {"pause", 96, 96, 0,
       [](Canvas& c) {
         P m = c.centre();
         c.fill(
             [=](P p) {
               return std::min(roundBox(p, {m.x - 14, m.y}, 8, 28, 4),
                               roundBox(p, {m.x + 14, m.y}, 8, 28, 4));
             },
             kWhite);
       }},
      {"settings", 96, 96, 0, cog},
      {"close", 96, 96, 0,
       [](Canvas& c) {
         P m = c.centre();
         float s = 26;
         c.fill(
             [=](P p) {
               return std::min(segment(p, {m.x - s, m.y - s}, {m.x + s, m.y + s}, 8),
                               segment(p, {m.x - s, m.y + s}, {m.x + s, m.y - s}, 8));
             },
             kWhite);
       }},
      {"check", 96, 96, 0,
       [](Canvas& c) {
         P m = c.centre();
         c.fill(
             [=](P p) {
               return std::min(segment(p, {m.x - 28, m.y + 2}, {m.x - 8, m.y + 22}, 8),
                               segment(p, {m.x - 8, m.y + 22}, {m.x + 28, m.y - 20}, 8));
             },
             kWhite);
       }},
  };
  // Shelf packing, tallest first, with 2 pixels between sprites against bleeding.
  std::vector<size_t> idx(entries.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Sorts indices and leaves the table as it is. The stable sort keeps table order among equal
  // heights, so the layout is repeatable.
  std::stable_sort(idx.begin(), idx.end(),
                   [&](size_t a, size_t b) { return entries[a].h > entries[b].h; });
  // x and y mark the next free corner and shelf is the tallest sprite in the current row.
  int x = 2, y = 2, shelf = 0;
  for (size_t i : idx) {
    Entry& e = entries[i];
    // The wheel, both gas and both brake sprites and the left arrow bring x to 910. The right
    // arrow would need 910 + 128 + 2 = 1040, so it opens a new row at y = 2 + 256 + 2 = 260.
    if (x + e.w + 2 > kAtlasWidth) {
      x = 2;
      y += shelf + 2;
      shelf = 0;
    }
    if (y + e.h + 2 > kAtlasHeight) {
      Log::get().error(std::string("the sprite atlas is full; no sprite '") + e.name + "'");
      // x stays where it is, so a shorter sprite later in the list may still fit here.
      continue;
    }
    Canvas cv{image_, x, y, e.w, e.h};
    e.draw(cv);
    SpriteInfo s;
    float aw = static_cast<float>(kAtlasWidth), ah = static_cast<float>(kAtlasHeight);
    // Coordinates stop at the centres of the outermost pixels, so linear filtering does not reach
    // past the sprite. The wheel at x = 2 spans 2.5 to 257.5 out of 1024.
    s.u0 = (static_cast<float>(x) + 0.5f) / aw;
    s.v0 = (static_cast<float>(y) + 0.5f) / ah;
    s.u1 = (static_cast<float>(x + e.w) - 0.5f) / aw;
    s.v1 = (static_cast<float>(y + e.h) - 0.5f) / ah;
    s.pixelWidth = e.w;
    s.pixelHeight = e.h;
    s.border = e.border * 0.5f;  // sprites are drawn at two atlas pixels per UI unit
    // The atlas is not square, so the border needs a separate fraction for each axis: the button's
    // 26 pixels are 26/1024 across and 26/512 down, and 13 units on screen.
    s.borderUv = e.border / aw;
    s.borderUvY = e.border / ah;
    sprites_[e.name] = s;
    x += e.w + 2;
    shelf = std::max(shelf, e.h);
  }
}

}  // namespace rd
