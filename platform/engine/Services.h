// The platform services of a run, chosen by app/ (window or headless backends).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/api/Device.h"
#include "platform/api/Input.h"
#include "platform/api/Trace.h"

namespace rd {

class Engine;

struct ScreenSize {
  int width = 1280, height = 720;  ///< pixels
};

class Services {
 public:
  explicit Services(std::unique_ptr<Device> device);
  Device& device() { return *device_; }
  Input& input() { return input_; }
  Trace& trace() { return trace_; }
  ScreenSize screen;

 private:
  std::unique_ptr<Device> device_;
  Input input_;
  Trace trace_;
};

// Writes a trace event stamped with the engine's run time and frame.
void traceEvent(Engine& engine, const std::string& event, const nlohmann::json& fields = {});

}  // namespace rd
