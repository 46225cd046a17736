// Turns touches into button clicks: a finger that goes down and comes up on the same button
// clicks it (the topmost button under the point).
#pragma once

#include <unordered_map>

#include "platform/engine/Ids.h"

namespace rd {

class Engine;

class TouchDispatch {
 public:
  // Run once per frame in the input stage, after the touches were written.
  void run(Engine& engine);

 private:
  std::unordered_map<int, ComponentId> pressed_;  ///< finger -> button it went down on
};

}  // namespace rd
