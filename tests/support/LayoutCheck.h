// Checks "layout" trace lines: no two touch targets overlap (one inside the other is fine) and
// none lies off the screen; and a harness that traces the layout of an in-process game.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"
#include "support/RunProgram.h"

namespace rd {
class Engine;
}

namespace test {

// One line per fault of the event: "A overlaps B by WxH px", "A reaches off the screen".
std::vector<std::string> layoutFaults(const nlohmann::json& layoutEvent);

// Writes the engine's trace to a file of its own and lays the UI out every frame as a run does,
// so "layout" lines follow the screens; events() reads them back.
class LayoutRecorder {
 public:
  explicit LayoutRecorder(rd::Engine& engine);
  ~LayoutRecorder();
  std::vector<nlohmann::json> events();  ///< the "layout" lines written (ends the recording)
  // Every fault of every layout line written (ends the recording), each prefixed with the line's
  // screen and `label`.
  std::vector<std::string> faults(const std::string& label);

 private:
  rd::Engine& engine_;
  TempDir dir_;
  rd::UiSystem ui_;
  rd::UiDrawList list_;
  int stage_ = 0;
};

}  // namespace test
