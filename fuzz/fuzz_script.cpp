// Fuzzes the --script parser: any text is parsed or refused with "<file>:<line>: ...", and every
// step it gives holds only numbers that playback can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto steps = app::parseScript(text, "fuzz.script", error);
  if (!steps) {
    if (error.rfind("fuzz.script:", 0) != 0) std::abort();
    return 0;
  }
  double last = 0;
  for (const app::ScriptStep& s : *steps) {
    if (!std::isfinite(s.time) || s.time < 0 || s.time < last || s.finger < 0) std::abort();
    for (float v : s.values)
      if (!std::isfinite(v)) std::abort();
    last = s.time;
  }
  return 0;
}
