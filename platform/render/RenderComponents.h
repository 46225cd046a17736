// Makes the renderer's components known by name to level data and messages.
#pragma once

namespace rd {

// Adds MeshRenderer, Camera, Light and RenderSettings to the type registry; safe to call again.
void registerRenderComponents();

}  // namespace rd
