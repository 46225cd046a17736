// How the UI's quads split into draw calls: both atlases are bound at once and each vertex says
// which it reads, so only a change of clip rectangle ends a batch. Shared by the GL pass and the
// runs that only count draws.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace rd {

struct UiBatch {
  size_t first = 0, count = 0;  ///< quads of the list
  bool clipped = false;
  int clip[4] = {0, 0, 0, 0};  ///< x, y, width, height in whole screen pixels, from the top
};

// The batches in order, from quad `from` on (those before it are hidden by a backdrop); quads
// under an empty clip rectangle show nothing and are left out.
void uiBatches(const UiDrawList& list, std::vector<UiBatch>& out, size_t from = 0);

}  // namespace rd
