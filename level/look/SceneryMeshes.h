// The meshes of the scenery the level generator places off the course (trees, rocks, hills,
// buildings, fences): drawn only, named in the shared asset library as "scenery_<kind>", each
// with a main material slot 0 and a second slot 1 (a tree's canopy and trunk, a roof...).
#pragma once

#include <string>
#include <vector>

namespace content {

// Adds the scenery meshes to RenderAssets once; later calls do nothing.
void installSceneryMeshes();
// The kinds, in a fixed order ("tree", "pine", ...); the mesh of kind k is "scenery_<k>".
const std::vector<std::string>& sceneryKinds();

}  // namespace content
