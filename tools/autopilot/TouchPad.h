// The autopilot's fingers: touches put into the game's input the way a player's would be, each
// one also written as a script line so a --script run replays the same frames exactly.
#pragma once

#include <array>
#include <optional>
#include <ostream>

namespace rd {
class Engine;
}

namespace pilot {

class TouchPad {
 public:
  static constexpr int kFingers = 4;  ///< 0 wheel or arrow, 1 gas, 2 brake, 3 gear

  // `record` may be null: then nothing is written.
  explicit TouchPad(std::ostream* record) : record_(record) {}

  // Coordinates are screen pixels; they are rounded to the 0.1 px the script keeps, so the
  // replayed touch lands on the same spot.
  void down(rd::Engine& engine, int finger, float x, float y);
  void move(rd::Engine& engine, int finger, float x, float y);
  void up(rd::Engine& engine, int finger);
  void upAll(rd::Engine& engine);

  bool isDown(int finger) const { return at_[static_cast<size_t>(finger)].has_value(); }
  float x(int finger) const { return at_[static_cast<size_t>(finger)]->x; }
  float y(int finger) const { return at_[static_cast<size_t>(finger)]->y; }

  // The script's stamp for this frame: at or just below the run time, above the last frame's.
  static double stamp(double runSeconds);
  // The value a script line's coordinate reads back as.
  static float roundPixel(float v);

 private:
  struct Point {
    float x, y;
  };
  void write(rd::Engine& engine, const char* phase, int finger, Point p);
  std::ostream* record_;
  std::array<std::optional<Point>, kFingers> at_;
};

}  // namespace pilot
