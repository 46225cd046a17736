// The per-frame UI work of a run: the layout pass, then the draw list for the renderer.
#pragma once

#include <vector>

#include "platform/ui/LayoutTrace.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/Widget.h"

namespace rd {

class Engine;

class UiSystem {
 public:
  // Lays out every active widget (layoutUi), then refills `list`: widgets bottom to top (depth,
  // then hierarchy order), open pop-up lists over everything. The list's vectors are reused.
  // With a trace open, a changed layout writes its "layout" line (LayoutTrace).
  void frame(Engine& engine, UiDrawList& list);

 private:
  std::vector<Widget*> order_;
  LayoutTrace layoutTrace_;
};

}  // namespace rd
