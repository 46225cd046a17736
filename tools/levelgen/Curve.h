// The difficulty curve: which segments a level is made of, from its number and the seed.
#pragma once

#include <cstdint>
#include <vector>

#include "Course.h"

namespace levelgen {

constexpr int kFirstGenerated = 6;  ///< levels 1..5 are hand-made
constexpr int kTotalLevels = 490;

/// The segments of level n (kFirstGenerated..kTotalLevels), in driving order after the start.
std::vector<Segment> planLevel(int level, Random& rng);
/// The whole level file's content.
Json buildLevel(int level, uint64_t seed);
/// The file text: one object per line, so a change shows as a small diff.
std::string levelText(const Json& level);

}  // namespace levelgen
