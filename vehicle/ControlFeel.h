// How the stored control choices ("TILTSENS", "WHEELRATIO", "ARROWSPEED", each 0..2) turn into
// the control's numbers. Choice 1 is the game's first feel; a stored value outside 0..2 (an
// edited file, a newer game's choice) reads as 1.
#pragma once

#include <cstdint>

namespace vehicle {

// Degrees of steering per g of sideways tilt: 40, 60, 85.
float tiltDegreesPerG(int32_t choice);
// Degrees of wheel turn per degree of steering: 10 (slow), 8, 6 (quick).
float wheelTurnPerSteeringDegree(int32_t choice);
// How fast a held arrow moves the steering toward its end, per second (a fraction of the way
// left): 2, 3.5, 6.
float arrowRate(int32_t choice);

}  // namespace vehicle
