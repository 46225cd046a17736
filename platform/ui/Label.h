// A line or block of text on the screen.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace rd {

class Label : public Widget {
  RD_COMPONENT(Label)
 public:
  static void describe(Describe<Label>& d);
  std::string text;
  float fontSize = 24.0f;  ///< pixels
};

}  // namespace rd
