// A progress bar; value runs from 0 (empty) to 1 (full).
#pragma once

#include "platform/ui/Widget.h"

namespace rd {

class ProgressBar : public Widget {
  RD_COMPONENT(ProgressBar)
 public:
  static void describe(Describe<ProgressBar>& d);
  float value = 0.0f;  ///< 0..1
};

}  // namespace rd
