// The autopilot's record and the level check's reading of a run: script stamps that replay in
// the frame they were made, coordinates that read back unchanged, and a run's outcome from its
// trace.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "app/VerifyLevels.h"
#include "support/CaseNames.h"
#include "tools/autopilot/TouchPad.h"

namespace {

using test::PrintTo;

// A stamp must be due in its own frame and not in the one before, for every frame of a long
// run, at the frame rates a headless run takes.
TEST(AutopilotRecord, StampsAreDueInTheirOwnFrame) {
  for (double fps : {30.0, 60.0, 144.0, 1000.0}) {
    double previous = 0, now = 0;
    const double frame = 1.0 / fps;
    for (int i = 0; i < static_cast<int>(150 * fps); ++i) {
      now += frame;  // as the clock adds up a fixed frame time
      double s = pilot::TouchPad::stamp(now);
      ASSERT_LE(s, now + 1e-9) << fps << " fps, frame " << i;
      ASSERT_GT(s, previous + 1e-9) << fps << " fps, frame " << i;
      previous = now;
    }
  }
}

TEST(AutopilotRecord, ScriptLinesReadBackAsTheTouchesMade) {
  std::string error;
  char line[96];
  float x = pilot::TouchPad::roundPixel(1013.37f), y = pilot::TouchPad::roundPixel(655.049f);
  std::snprintf(line, sizeof line, "%.4f touch move 0 %.1f %.1f\n", pilot::TouchPad::stamp(2.5),
                static_cast<double>(x), static_cast<double>(y));
  auto steps = app::parseScript(std::string("# car bmw\n") + line, "drive.script", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 1u);
  EXPECT_EQ(std::stof((*steps)[0].args[2]), x);
  EXPECT_EQ(std::stof((*steps)[0].args[3]), y);
}

// The rounding is done in arithmetic; it must give what the record's "%.1f" reads back as in
// the script player, for every pixel value a screen can have, halves (ties) and negatives too.
TEST(AutopilotRecord, RoundedPixelsEqualTheirPrintedForm) {
  auto printed = [](float v) {
    char text[32];
    int n = std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    float back = 0;
    std::from_chars(text, text + n, back);
    return back;
  };
  std::vector<float> values = {0.0f,     -0.0f,    0.05f,    0.25f,        0.75f, -0.25f, -0.04f,
                               1013.37f, 655.049f, 2559.95f, 1e6f + 0.25f, 3e7f,  -1.45f};
  for (int i = -40000; i <= 40000; ++i) values.push_back(static_cast<float>(i) * 0.0625f);
  for (uint32_t bits = 0x3f800000u; bits < 0x45800000u; bits += 977u) {  // 1 .. 4096, all kinds
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (float v : values) {
    float want = printed(v), got = pilot::TouchPad::roundPixel(v);
    ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0)
        << v << " reads back as " << want << ", rounded to " << got;
  }
}

struct TraceCase {
  const char* name;
  std::string trace;
  const char* result;
  double seconds;
  const char* detail;
};

class RunOutcomeFromTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(RunOutcomeFromTrace, ReadsResultTimeAndDetail) {
  const TraceCase& c = GetParam();
  app::RunOutcome o = app::readRunOutcome(c.trace);
  EXPECT_EQ(o.result, c.result);
  EXPECT_DOUBLE_EQ(o.seconds, c.seconds);
  EXPECT_EQ(o.detail, c.detail);
}

const std::string kCar = R"({"t":3.5,"event":"car","pos":[12.7,0.5,-40.2],"kmh":20})"
                         "\n";

INSTANTIATE_TEST_SUITE_P(
    Traces, RunOutcomeFromTrace,
    ::testing::Values(
        TraceCase{
            "Finish",
            kCar + R"({"t":20.25,"event":"outcome","result":"finish","object":"Finish_Point"})",
            "finish", 20.25, ""},
        TraceCase{"CrashNamesTheObject",
                  kCar + R"({"t":9,"event":"outcome","result":"crash","object":"wall_7"})"
                         "\n"
                         R"({"t":9.1,"event":"autopilot","result":"crash","reason":"wall_7"})",
                  "crash", 9, "wall_7"},
        TraceCase{"GaveUp",
                  kCar + R"({"t":30,"event":"autopilot","result":"gave up","reason":"stuck"})",
                  "gave up", 30, "stuck"},
        TraceCase{"NoOutcomeIsATimeOutAtTheLastPlace", kCar, "timed out", 3.5, "last at 12, -40"},
        TraceCase{"TheFirstOutcomeCounts",
                  R"({"t":5,"event":"outcome","result":"finish","object":"Finish_Point"})"
                  "\n"
                  R"({"t":6,"event":"outcome","result":"crash","object":"cone"})",
                  "finish", 5, ""},
        TraceCase{"BrokenLinesAreSkipped",
                  "{\"t\":1,\"ev\n\n"
                  R"({"t":7,"event":"outcome","result":"finish"})",
                  "finish", 7, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// With counted draws, the run's worst frame is the one with the most draw calls, after the
// outcome too (the screens that follow are frames of the run).
TEST(RunOutcomeDraws, TheMostDrawCallsOfAnyFrameAndWhen) {
  struct Case {
    const char* what;
    std::string trace;
    int calls;
    double at;
  };
  const std::string stats = R"({"t":1,"event":"stats","drawCalls":40,"triangles":9})"
                            "\n"
                            R"({"t":2,"event":"stats","drawCalls":75,"triangles":9})"
                            "\n"
                            R"({"t":3,"event":"stats","drawCalls":60,"triangles":9})"
                            "\n";
  for (const Case& c : {Case{"none counted", kCar, -1, 0}, Case{"the peak", stats, 75, 2},
                        Case{"after the outcome",
                             stats + R"({"t":4,"event":"outcome","result":"finish"})"
                                     "\n"
                                     R"({"t":4.2,"event":"stats","drawCalls":90})",
                             90, 4.2}}) {
    SCOPED_TRACE(c.what);
    app::RunOutcome o = app::readRunOutcome(c.trace);
    EXPECT_EQ(o.drawCalls, c.calls);
    EXPECT_DOUBLE_EQ(o.drawCallsAt, c.at);
  }
}

}  // namespace
