// Builds one level's object list from course segments laid end to end along a moving cursor.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Random.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

enum class Segment {
  straight,    ///< road, sometimes with wall_3 rails
  hump,        ///< a low ramp pair
  up,          ///< up pieces: a rise and a fall
  slalom,      ///< barriers, cones or drums across the road to steer round
  jump,        ///< take-off ramp, a 3 m gap over water, landing ramp
  narrow,      ///< a 5-6 m wide deck over water
  container,   ///< ramps up to a container roof and down again
  lift,        ///< a road plate that rises and sinks (Updown): pass while it is down
  gate,        ///< sliding gate (mechanic_anm 0)
  barrierArm,  ///< barrier arm (mechanic_anm 1)
  bollard,     ///< rising bollard (mechanic_anm 2)
  drawbridge,  ///< tilting deck (mechanic_anm 3)
  turntable,   ///< the roulette: the course goes on at 90 degrees
  corner,      ///< a 90 degree turn with a fence straight ahead
};

const char* segmentName(Segment s);

class Course {
 public:
  explicit Course(Random& rng) : rng_(rng) {}

  void add(Segment s);
  /// Heading in degrees (0: +z, 90: +x); the course keeps to -90, 0 and 90.
  int heading() const { return heading_; }
  /// Ends the course with the finish and returns the level's objects.
  Json finish(int floorType, const std::vector<std::string>& floorMaterials);
  double length() const { return length_; }

 private:
  struct Point {
    double x, z;
  };
  Point at(double along, double side) const;
  Json place(const std::string& name, const char* shape, Json size, double along, double side,
             double y, double yawOffset, const std::string& material);
  void road(double len);
  void advance(double len);
  void waypoint(double along, double side, double y, double kmh, const std::string& waitFor = "",
                int waitState = 0, bool stop = false, bool ride = false);
  void water(double along, double side, double width, double len);
  void decor();
  std::string nextName(const std::string& base);

  Random& rng_;
  double x_ = 0, z_ = 0;  ///< cursor, world metres, on the centre line
  int heading_ = 0;
  double length_ = 0;
  int props_ = 0;
  Json objects_ = Json::array();
  Json route_ = Json::array();
  std::vector<std::string> roads_;
  double minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
};

}  // namespace levelgen
