// The look of each chapter of 49 levels: sky, light, ground and road materials.
#pragma once

#include <nlohmann/json.hpp>

namespace levelgen {

class Random;

constexpr int kLevelsPerChapter = 49;
constexpr int kChapters = 10;

/// Chapter 0..9 of level 1..490.
int chapterOf(int level);
/// The level's "look" object (sky, ambient, sun), varied a little inside the chapter.
nlohmann::ordered_json chapterLook(int chapter, Random& rng);
/// The level's "materials": ground, roads (several, for the random floors), pieces, obstacles.
nlohmann::ordered_json chapterMaterials(int chapter, Random& rng);

}  // namespace levelgen
