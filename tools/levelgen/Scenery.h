// Scenery off the course: trees, rocks, hills, buildings and fences of the chapter, drawn only
// (no collider, so no contact rule sees them), well clear of the route.
#pragma once

#include <nlohmann/json.hpp>

#include "Random.h"

namespace levelgen {

/// The materials the chapter's scenery is drawn with (fixed per chapter, no random draws).
nlohmann::ordered_json sceneryMaterials(int chapter);
/// A "Scenery" object holding the pieces, placed from `rng` around the route of `objects`.
nlohmann::ordered_json scenery(const nlohmann::ordered_json& objects, int chapter, Random& rng);

}  // namespace levelgen
