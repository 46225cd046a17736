// The forced car pick of the level start.
#include "play/CarPick.h"

namespace {
std::string& forced() {
  static std::string name;
  return name;
}
}  // namespace

void forceCarPick(std::string modelName) {
  forced() = std::move(modelName);
}

const std::string& forcedCarPick() {
  return forced();
}
