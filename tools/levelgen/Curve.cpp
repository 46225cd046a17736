// Levels grow from a few humps to long runs of jumps, timed props and turns; each chapter
// leans on its own piece and has its own look.
#include "Curve.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Looks.h"
#include "Scenery.h"

namespace levelgen {

namespace {

struct Unlock {
  Segment segment;
  int from;  ///< first level that may use it
  bool timed;
};

const std::array<Unlock, 14> kUnlocks = {{
    {Segment::straight, 6, false},
    {Segment::hump, 6, false},
    {Segment::up, 6, false},
    {Segment::slalom, 8, false},
    {Segment::corner, 15, false},
    {Segment::jump, 20, false},
    {Segment::narrow, 35, false},
    {Segment::container, 50, false},
    {Segment::turntable, 60, false},
    {Segment::lift, 80, true},
    {Segment::gate, 100, true},
    {Segment::barrierArm, 120, true},
    {Segment::bollard, 140, true},
    {Segment::drawbridge, 160, true},
}};

// The piece each chapter shows off most.
const std::array<Segment, kChapters> kFeatured = {
    Segment::slalom, Segment::jump, Segment::narrow,     Segment::container, Segment::turntable,
    Segment::lift,   Segment::gate, Segment::barrierArm, Segment::bollard,   Segment::drawbridge};

constexpr double kMaxLength = 380;  ///< metres of course before the finish

bool isTimed(Segment s) {
  for (const Unlock& u : kUnlocks)
    if (u.segment == s) return u.timed;
  return false;
}

}  // namespace

std::vector<Segment> planLevel(int level, Random& rng) {
  std::vector<Segment> plan{Segment::straight};
  if (level <= 10) {
    // The first levels teach the pedals: a few humps, nothing to steer round until level 8.
    int n = level <= 7 ? 2 : 3;
    for (int i = 0; i < n; ++i) {
      Segment s =
          level >= 8 && i == 1 ? Segment::slalom : (rng.chance(0.5) ? Segment::hump : Segment::up);
      plan.push_back(s);
      plan.push_back(Segment::straight);
    }
    return plan;
  }
  double t = static_cast<double>(level - kFirstGenerated) / (kTotalLevels - kFirstGenerated);
  int count = 3 + static_cast<int>(t * 6) + rng.pick(0, 1);
  int timedLeft = 1 + static_cast<int>(t * 2.5);
  bool gateUsed = false;
  Segment featured = kFeatured[static_cast<size_t>(chapterOf(level))];
  // Something to steer for on the first leg: a gas-only car must not reach the finish.
  plan.push_back(rng.chance(0.6) ? Segment::slalom : Segment::corner);
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<Segment, int>> choices;
    for (const Unlock& u : kUnlocks) {
      if (u.from > level || u.segment == Segment::straight) continue;
      if (u.timed && timedLeft == 0) continue;
      if (u.segment == Segment::gate && gateUsed) continue;
      if (!plan.empty() && plan.back() == u.segment && u.segment != Segment::slalom) continue;
      choices.push_back({u.segment, u.segment == featured ? 4 : 1});
    }
    int total = 0;
    for (auto& c : choices) total += c.second;
    int r = rng.pick(0, total - 1);
    Segment s = choices.front().first;
    for (auto& c : choices) {
      if (r < c.second) {
        s = c.first;
        break;
      }
      r -= c.second;
    }
    if (isTimed(s)) --timedLeft;
    if (s == Segment::gate) gateUsed = true;
    plan.push_back(s);
    if (rng.chance(0.35)) plan.push_back(Segment::straight);
  }
  return plan;
}

Json buildLevel(int level, uint64_t seed) {
  Random rng(seed * 1000003ull + static_cast<uint64_t>(level));
  int chapter = chapterOf(level);
  Json out;
  out["name"] = "Level_" + std::to_string(level);
  out["look"] = chapterLook(chapter, rng);
  out["materials"] = chapterMaterials(chapter, rng);
  Course course(rng);
  for (Segment s : planLevel(level, rng)) {
    // Keeps a sensible driver well under two minutes.
    if (course.length() > kMaxLength) break;
    // The turntable turns right only; past a right turn the course comes back by a corner.
    if (s == Segment::turntable && course.heading() > 0) s = Segment::corner;
    course.add(s);
  }
  out["objects"] = course.finish(level % 3, {"road", "road_alt", "road_mix"});
  // Its own random source: the scenery never changes the course.
  Random sceneryRng(seed * 7919ull + static_cast<uint64_t>(level));
  out["objects"].push_back(scenery(out["objects"], chapter, sceneryRng));
  const Json extra = sceneryMaterials(chapter);
  for (auto it = extra.begin(); it != extra.end(); ++it) out["materials"][it.key()] = it.value();
  return out;
}

std::string levelText(const Json& level) {
  std::string text = "{\n";
  for (auto it = level.begin(); it != level.end(); ++it) {
    if (it != level.begin()) text += ",\n";
    text += "  " + Json(it.key()).dump() + ": ";
    if (it.key() != "objects") {
      text += it.value().dump();
      continue;
    }
    text += "[\n";
    for (size_t i = 0; i < it.value().size(); ++i) {
      text += "    " + it.value()[i].dump();
      text += i + 1 < it.value().size() ? ",\n" : "\n";
    }
    text += "  ]";
  }
  return text + "\n}\n";
}

}  // namespace levelgen
