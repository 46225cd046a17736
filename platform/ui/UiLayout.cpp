// Layout pass, forced layouts and the UI ray cast.
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/ui/ScrollView.h"

namespace rd {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Placement of an object's origin on the screen and the pixel size of its units.
struct Frame {
  float x = 0, y = 0;    ///< screen pixels
  float angle = 0;       ///< degrees, counter-clockwise
  float sx = 1, sy = 1;  ///< screen pixels per unit along the object's own axes
  float opacity = 1;     ///< product of the widgets' opacities above and at this object
  bool clipped = false;
  ScreenRect clip;
};

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void anchorPoint(UiAnchor a, float w, float h, float& x, float& y) {
  int i = static_cast<int>(a) - 1;  // 0..8, rows top to bottom
  x = static_cast<float>(i % 3) * 0.5f * w;
  y = static_cast<float>(i / 3) * 0.5f * h;
}

Frame rootFrame(const Engine& engine) {
  const ScreenSize& s = const_cast<Engine&>(engine).services().screen;
  Frame f;
  f.x = static_cast<float>(s.width) * 0.5f;
  f.y = static_cast<float>(s.height) * 0.5f;
  f.sx = f.sy = uiScale(engine);
  return f;
}

float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

// The frame of `o` given its parent's frame; updates o's widgets (and lists the enabled ones in
// `order` when given).
Frame place(const Frame& parent, GameObject& o, const ScreenSize& screen,
            std::vector<Widget*>* order = nullptr) {
  const Transform& t = o.transform;
  // The widgets of the object; the first enabled one decides anchor and group opacity.
  Widget* widgets[8];
  int count = 0;
  Widget* first = nullptr;
  for (const auto& c : o.components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w) continue;
    if (!first && w->enabled()) first = w;
    if (count < 8) widgets[count++] = w;
  }
  Frame f = parent;
  float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  if (first && first->anchor != UiAnchor::None && first->anchorEnabled) {
    anchorPoint(first->anchor, W, H, f.x, f.y);
    f.x += first->anchorOffsetX * W;
    f.y -= first->anchorOffsetY * H;
  } else {
    float vx = t.localPosition.x * parent.sx, vy = t.localPosition.y * parent.sy;
    if (parent.angle == 0) {
      f.x = parent.x + vx;
      f.y = parent.y - vy;
    } else {
      float c = std::cos(parent.angle * kDegToRad), s = std::sin(parent.angle * kDegToRad);
      f.x = parent.x + (c * vx - s * vy);
      f.y = parent.y - (s * vx + c * vy);
    }
  }
  const Quat& q = t.localRotation;
  bool turned = q.x != 0 || q.y != 0 || q.z != 0;
  f.angle = turned ? wrapDegrees(parent.angle + q.toEuler().z) : parent.angle;
  f.sx = parent.sx * t.localScale.x;
  f.sy = parent.sy * t.localScale.y;
  if (first) f.opacity = parent.opacity * std::clamp(first->opacity, 0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    Widget* widget = widgets[i];
    widget->shownOpacity = parent.opacity * std::clamp(widget->opacity, 0.0f, 1.0f);
    widget->clipped = parent.clipped;
    widget->clipRect = parent.clip;
    widget->pivotPixelX = f.x;
    widget->pivotPixelY = f.y;
    widget->screenRotation = -f.angle;
    widget->unitScale = std::fabs(f.sy);
    widget->mirrorX = f.sx < 0;
    widget->mirrorY = f.sy < 0;
    if (!widget->manualRect) {
      float pw = widget->width * std::fabs(f.sx), ph = widget->height * std::fabs(f.sy);
      widget->rect = {f.x - widget->pivotX * pw, f.y - widget->pivotY * ph, pw, ph};
    }
    widget->onLayout();
    if (!widget->enabled()) continue;
    if (order) order->push_back(widget);
    if (auto* sv = dynamic_cast<ScrollView*>(widget)) {
      f.clip = f.clipped ? intersect(f.clip, sv->rect) : sv->rect;
      f.clipped = true;
    }
  }
  return f;
}

// Objects holding a widget or having one below them. Placing any other object changes nothing,
// so the layout pass leaves their subtrees (the 3D scene) alone.
using WidgetHolders = std::unordered_set<const GameObject*>;

const WidgetHolders& widgetHolders(Engine& engine) {
  struct Cache {
    uint64_t version = 0;
    WidgetHolders objects;
  };
  thread_local Cache cache;  // structure versions are unique across engines
  if (cache.version != engine.structureVersion()) {
    cache.objects.clear();
    for (Widget* w : engine.liveComponents<Widget>())
      for (const GameObject* o = &w->gameObject(); o && cache.objects.insert(o).second;
           o = o->parent()) {
      }
    cache.version = engine.structureVersion();
  }
  return cache.objects;
}

// `holders` null: every object below `o`.
void walk(const Frame& parent, GameObject& o, const ScreenSize& screen, std::vector<Widget*>* order,
          const WidgetHolders* holders) {
  Frame f = place(parent, o, screen, order);
  for (GameObject* c : o.children())
    if (c->activeSelf() && !c->isDestroyed() && (!holders || holders->count(c)))
      walk(f, *c, screen, order, holders);
}

Frame frameOf(Engine& engine, GameObject& o) {
  Frame parent = o.parent() ? frameOf(engine, *o.parent()) : rootFrame(engine);
  return place(parent, o, engine.services().screen);
}

}  // namespace

float uiScale(const Engine& engine) {
  int h = const_cast<Engine&>(engine).services().screen.height;
  return h > 0 ? static_cast<float>(h) / kUiReferenceHeight : 1.0f;
}

void layoutUi(Engine& engine, std::vector<Widget*>* order) {
  std::vector<Widget*> local;
  std::vector<Widget*>& list = order ? *order : local;
  list.clear();
  Frame root = rootFrame(engine);
  const ScreenSize screen = engine.services().screen;
  const WidgetHolders& holders = widgetHolders(engine);
  for (GameObject* o : engine.objects())
    if (!o->parent() && engine.isLive(*o) && o->activeSelf() && !o->isDestroyed() &&
        holders.count(o))
      walk(root, *o, screen, &list, &holders);
  std::stable_sort(list.begin(), list.end(),
                   [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
  for (size_t i = 0; i < list.size(); ++i) list[i]->drawOrder = static_cast<uint32_t>(i + 1);
}

void layoutSubtree(GameObject& object) {
  Engine& engine = object.engine();
  Frame parent = object.parent() ? frameOf(engine, *object.parent()) : rootFrame(engine);
  walk(parent, object, engine.services().screen, nullptr, nullptr);
}

bool widgetContains(const Widget& w, float x, float y) {
  float dx = x - w.pivotPixelX, dy = y - w.pivotPixelY;
  float c = std::cos(w.screenRotation * kDegToRad), s = std::sin(w.screenRotation * kDegToRad);
  float lx = c * dx + s * dy, ly = -s * dx + c * dy;
  return w.rect.contains(w.pivotPixelX + lx, w.pivotPixelY + ly);
}

Widget* uiRaycast(Engine& engine, float x, float y) {
  Widget* best = nullptr;
  for (Widget* w : engine.liveComponents<Widget>()) {
    if (!w->collider || !w->isActiveAndEnabled()) continue;
    if (w->clipped && !w->clipRect.contains(x, y)) continue;
    if (!widgetContains(*w, x, y)) continue;
    if (!best || w->depth > best->depth ||
        (w->depth == best->depth && w->drawOrder >= best->drawOrder))
      best = w;
  }
  return best;
}

// --- Widget members that need the layout ---

void Widget::forceLayout() {
  layoutSubtree(gameObject());
}

void Widget::onEnabled() {
  // A widget switched on is placed at once, so hit tests in the same frame see it.
  if (gameObject().activeInHierarchy()) layoutSubtree(gameObject());
}

void Widget::setPixelRect(const ScreenRect& px) {
  Engine& engine = gameObject().engine();
  GameObject* parent = gameObject().parent();
  Frame pf = parent ? frameOf(engine, *parent) : rootFrame(engine);
  float sx = pf.sx == 0 ? 1 : std::fabs(pf.sx), sy = pf.sy == 0 ? 1 : std::fabs(pf.sy);
  width = px.width / sx;
  height = px.height / sy;
  float cx = px.x + pivotX * px.width, cy = px.y + pivotY * px.height;
  // Unrotated parents only: screen offset back to parent units.
  gameObject().transform.localPosition = {(cx - pf.x) / pf.sx, -(cy - pf.y) / pf.sy, 0};
  rect = px;
}

}  // namespace rd
