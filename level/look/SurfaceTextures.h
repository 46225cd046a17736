// The game's surface textures (asphalt, grass, steel plates, hazard stripes...), drawn by code:
// tileable, mostly grey so a material's colour tints them, made once per process.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/Image.h"

namespace content {

// The texture of that name, made on first use (thread-safe); null for an unknown name.
std::shared_ptr<const rd::Image> surfaceTexture(std::string_view name);
// Every name surfaceTexture knows, in a fixed order.
const std::vector<std::string>& surfaceTextureNames();
// Makes every texture on a worker thread now, so a later level load finds them ready; returns
// at once. Calling it again does nothing.
void prepareSurfaceTextures();

}  // namespace content
