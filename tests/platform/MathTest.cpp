// approach(): a toward b by a fraction clamped to 0..1, so a large time step lands on the target
// and never overshoots it, and a negative one stays put; the vector form works per axis.
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace {

struct ApproachCase {
  const char* name;
  float a, b, t, expected;
};

void PrintTo(const ApproachCase& c, std::ostream* os) {
  *os << c.name;
}

class Approach : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(Approach, MovesByTheClampedFraction) {
  const ApproachCase& c = GetParam();
  EXPECT_FLOAT_EQ(rd::approach(c.a, c.b, c.t), c.expected);
  rd::Vec3 v = rd::approach(rd::Vec3{c.a, -c.a, 0}, rd::Vec3{c.b, -c.b, 1}, c.t);
  EXPECT_FLOAT_EQ(v.x, c.expected);
  EXPECT_FLOAT_EQ(v.y, -c.expected);
  EXPECT_FLOAT_EQ(v.z, std::clamp(c.t, 0.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, Approach,
                         ::testing::Values(ApproachCase{"AQuarterOfTheWay", 2, 10, 0.25f, 4},
                                           ApproachCase{"DownwardToo", 10, 2, 0.5f, 6},
                                           ApproachCase{"ZeroStaysPut", 3, 7, 0, 3},
                                           ApproachCase{"ALongStepLandsOnTheTarget", 3, 7, 4, 7},
                                           ApproachCase{"ANegativeStepStaysPut", 3, 7, -1, 3}),
                         [](const ::testing::TestParamInfo<ApproachCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
