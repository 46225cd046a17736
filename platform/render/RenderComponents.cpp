// Registration of the renderer's component types.
#include "platform/render/RenderComponents.h"

#include "platform/engine/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace rd {

void registerRenderComponents() {
  auto& r = TypeRegistry::get();
  r.add(MeshRenderer::staticType());
  r.add(Camera::staticType());
  r.add(Light::staticType());
  r.add(RenderSettings::staticType());
}

}  // namespace rd
