// A filled rectangle behind other widgets (dialogs, loading screens).
#pragma once

#include "platform/ui/Widget.h"

namespace rd {

class Panel : public Widget {
  RD_COMPONENT(Panel)
 public:
  static void describe(Describe<Panel>& d);
};

}  // namespace rd
