// What a car asks of the level rules that ride on the same object (play/CarPlay), without
// depending on them: the car finds them by this interface.
#pragma once

class CarRules {
 public:
  virtual ~CarRules() = default;
  virtual bool getSFX() const = 0;  ///< the level's sound-effect flag
};
