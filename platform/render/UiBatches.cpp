// Runs of one clip rectangle.
#include "platform/render/UiBatches.h"

#include <cmath>

namespace rd {

namespace {

// Splits the quads into runs that share a clip rectangle: each quad's clip becomes a key in whole
// pixels, and a run grows until the key changes. Rectangles round outward, so x 10.4 with width
// 5.2 ends at 15.6 and becomes x 10, width 6.
UiBatch keyOf(const UiQuad& q) {
  UiBatch k;
  k.clipped = q.clipped;
  if (q.clipped) {
    k.clip[0] = static_cast<int>(std::floor(q.clipX));
    k.clip[1] = static_cast<int>(std::floor(q.clipY));
    k.clip[2] = static_cast<int>(std::ceil(q.clipX + q.clipWidth)) - k.clip[0];
    k.clip[3] = static_cast<int>(std::ceil(q.clipY + q.clipHeight)) - k.clip[1];
  }
  return k;
}

bool sameKey(const UiBatch& a, const UiBatch& b) {
  return a.clipped == b.clipped && a.clip[0] == b.clip[0] && a.clip[1] == b.clip[1] &&
         a.clip[2] == b.clip[2] && a.clip[3] == b.clip[3];
}

}  // namespace

void uiBatches(const UiDrawList& list, std::vector<UiBatch>& out, size_t from) {
  out.clear();
  size_t start = from;
  while (start < list.quads.size()) {
    UiBatch key = keyOf(list.quads[start]);
    size_t end = start + 1;
    while (end < list.quads.size() && sameKey(keyOf(list.quads[end]), key)) ++end;
    // A run under an empty clip is dropped whole, but start still moves past it.
    if (!key.clipped || (key.clip[2] > 0 && key.clip[3] > 0)) {
      key.first = start;
      key.count = end - start;
      out.push_back(key);
    }
    start = end;
  }
}

}  // namespace rd
