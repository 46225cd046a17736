// Render pipelines. The window and offscreen ones need the renderer; until it is linked in they
// report that they cannot draw.
#include "app/RenderPipeline.h"

namespace app {

namespace {

class NullPipeline : public RenderPipeline {
 public:
  void render(rd::Engine&) override {}
  bool screenshot(const std::string&, std::string& error) override {
    error = "this run draws no pixels";
    return false;
  }
  bool drawsPixels() const override { return false; }
};

}  // namespace

std::unique_ptr<RenderPipeline> windowPipeline(rd::SdlWindow&, std::string& error) {
  error = "the renderer is not built yet";
  return nullptr;
}

std::unique_ptr<RenderPipeline> offscreenPipeline(int, int, bool, std::string& error) {
  error = "the renderer is not built yet";
  return nullptr;
}

std::unique_ptr<RenderPipeline> nullPipeline() {
  return std::make_unique<NullPipeline>();
}

}  // namespace app
