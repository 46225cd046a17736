// The phone's life cycle through the built program: the script's "focus out" and "focus in"
// headless, and a real window under Xvfb that loses its focus or is unmapped: a level in play
// pauses with its pause screen, the store is flushed (traced), and nothing resumes on return.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/RunProgram.h"

using test::eventsOf;
using test::readTrace;
using test::runGame;
using test::TempDir;

namespace {

double firstTime(const std::vector<nlohmann::json>& trace, const std::string& event,
                 const std::string& key = {}, const nlohmann::json& value = {}) {
  for (auto& e : eventsOf(trace, event))
    if (key.empty() || e[key] == value) return e["t"].get<double>();
  return -1;
}

// What must hold after a focus loss at `lost` and the return at `back`.
void expectPausedAndFlushed(const std::vector<nlohmann::json>& trace) {
  double lost = firstTime(trace, "focus", "focused", false);
  double back = firstTime(trace, "focus", "focused", true);
  double level = firstTime(trace, "scene", "name", "game_play");
  ASSERT_GE(level, 0);
  ASSERT_GT(lost, level) << "the focus is lost during the level";
  ASSERT_GT(back, lost);
  EXPECT_DOUBLE_EQ(firstTime(trace, "screen", "name", "GUI_onpause"), lost);
  bool flushed = false;
  for (auto& e : eventsOf(trace, "flush"))
    flushed = flushed || (e["t"].get<double>() == lost && e["ok"] == true);
  EXPECT_TRUE(flushed) << "the store is flushed when the focus goes";
  for (auto& e : eventsOf(trace, "screen")) {
    if (e["t"].get<double>() < lost) continue;
    EXPECT_EQ(e["name"], "GUI_onpause") << "nothing but the pause screen after the loss: " << e;
  }
  EXPECT_TRUE(eventsOf(trace, "outcome").empty());
}

}  // namespace

TEST(LifecycleRun, FocusOutDuringALevelPausesItFlushesAndFocusInResumesNothing) {
  TempDir dir;
  dir.write("script.txt", "1.5 focus out\n1.6 focus out\n2.5 focus in\n");
  auto r = runGame({"--headless", "--play", "1", "--seed", "3", "--data-dir", dir.file("data"),
                    "--script", dir.file("script.txt"), "--trace", dir.file("trace.jsonl"),
                    "--seconds", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto trace = readTrace(dir.file("trace.jsonl"));
  expectPausedAndFlushed(trace);
  EXPECT_EQ(eventsOf(trace, "focus").size(), 2u) << "a second focus out is no change";
}

TEST(LifecycleRun, TheFlushAtFocusOutKeepsAnUnsavedWriteThroughAKilledProcess) {
  // Agreeing stores "IsFirstTime" without a save of its own; the system may then end the app
  // without warning. Without the focus loss the value is lost with the process. The process is
  // killed once its trace shows the last step (the splash scene comes with the agreement).
  for (bool focusOut : {true, false}) {
    SCOPED_TRACE(focusOut ? "focus out" : "no focus out");
    TempDir dir;
    dir.write("script.txt",
              std::string("0.3 tap AgreeButton\n") + (focusOut ? "0.6 focus out\n" : ""));
    dir.write("run.sh", R"(
"$1" --headless --realtime --data-dir "$2/data" --script "$2/script.txt" \
  --trace "$2/trace.jsonl" > /dev/null 2>&1 &
game=$!
# The step's line, then (for the focus loss) the flush that follows it.
seen() { sed -n "/$3/,\$p" "$2/trace.jsonl" 2>/dev/null | grep -q "$4"; }
for i in $(seq 1 600); do seen "$@" && break; sleep 0.05; done
kill -KILL $game
wait $game
echo "status $?"
)");
    auto r = test::runProgram({"/bin/sh", dir.file("run.sh"), RAMPDRIVE_EXE, dir.path().string(),
                               focusOut ? "\"focused\":false" : "\"name\":\"Splash\"",
                               focusOut ? "\"event\":\"flush\"" : "Splash"});
    EXPECT_EQ(r.out, "status 137\n") << r.err;
    auto got = runGame({"prefs", "get", "IsFirstTime", "--data-dir", dir.file("data")});
    EXPECT_EQ(got.out, focusOut ? "1\n" : "0\n");
  }
}

namespace {

struct WindowCase {
  const char* name;
  const char* lose;  ///< shell: makes window $wid lose the focus ($other: another window)
  const char* back;  ///< shell: gives it back
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLifecycle : public ::testing::TestWithParam<WindowCase> {};

}  // namespace

// The game in a window under its own Xvfb; a second X client (xdotool) moves the focus once
// the level is on screen.
TEST_P(WindowLifecycle, LosingTheWindowPausesTheLevelAndFlushes) {
  const WindowCase& c = GetParam();
  TempDir dir;
  std::string trace = dir.file("trace.jsonl");
  // Each step waits for the game to have seen the one before (a loaded machine may draw a
  // frame a second).
  dir.write("run.sh", std::string(R"(set -u
"$1" --play 1 --seed 3 --size 1280x720 --data-dir "$2/data" --trace "$2/trace.jsonl" \
  --seconds 600 > "$2/out.txt" 2>&1 &
game=$!
await() {
  for i in $(seq 1 1200); do grep -q "$1" "$2/trace.jsonl" 2>/dev/null && return 0; sleep 0.1; done
  kill $game; echo "the trace never showed $1"; exit 3
}
wid=$(xdotool search --sync --name '^Rampdrive$' | head -n 1)
other=$(xdotool search --maxdepth 0 --name '' | head -n 1)
[ -n "$wid" ] && [ -n "$other" ] && [ "$wid" != "$other" ] || { kill $game; echo "no windows"; exit 3; }
xdotool windowfocus --sync "$wid"
await '"name":"game_play"' "$2"
sleep 1
)") + c.lose + R"(
await '"focused":false' "$2"
sleep 0.5
)" + c.back + R"(
await '"focused":true' "$2"
sleep 0.5
kill -TERM $game
wait $game
)");
  auto r = test::runProgram({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", "ALSOFT_DRIVERS=null",
                             "/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh",
                             dir.file("run.sh"), RAMPDRIVE_EXE, dir.path().string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  expectPausedAndFlushed(readTrace(trace));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLifecycle,
    ::testing::Values(WindowCase{"FocusToAnotherWindow", R"(xdotool windowfocus "$other")",
                                 R"(xdotool windowfocus "$wid")"},
                      WindowCase{"Unmapped", R"(xdotool windowunmap --sync "$wid")",
                                 R"(xdotool windowmap --sync "$wid")"}),
    [](const auto& p) { return std::string(p.param.name); });
