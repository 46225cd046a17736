// The built program in real time against a loopback update server: the menu scene announces the
// newer version in the trace, and a bad --update-url is refused.
#include <gtest/gtest.h>

#include "services/update/LocalServer.h"
#include "support/RunProgram.h"

// The server is declared first and so outlives the run that queries it. The run uses real time,
// since the answer comes over a socket from another process.
TEST(UpdateCheckRun, TheMenuAnnouncesANewerVersionFromTheGivenAddress) {
  test::LocalHttpServer server;
  // The reply holds a version number and two texts separated by colons; the first text is the one
  // expected in the trace. 99999 is there to be higher than the program's own version.
  server.server().Get("/vy7/vy7_upd.txt", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("99999:Version 99999 is out:Yeni sürüm çıktı", "text/plain");
  });
  test::TempDir dir;
  dir.write("script.txt", "0.2 tap AgreeButton\n");
  test::ProgramResult run =
      test::runGame({"--headless", "--realtime", "--seconds", "4.5", "--data-dir", dir.file("data"),
                     "--script", dir.file("script.txt"), "--update-url",
                     server.url("/vy7/vy7_upd.txt"), "--trace", dir.file("trace.jsonl")});
  ASSERT_EQ(run.status, 0) << run.err;
  auto trace = test::readTrace(dir.file("trace.jsonl"));
  auto updates = test::eventsOf(trace, "update");
  ASSERT_EQ(updates.size(), 1u) << run.err;
  EXPECT_EQ(updates[0]["result"], "newer");
  EXPECT_EQ(updates[0]["message"], "Version 99999 is out");
  auto scenes = test::eventsOf(trace, "scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "main");
  // The announcement may share the frame in which "main" appears but must not come before it.
  EXPECT_GE(updates[0]["frame"].get<int>(), scenes.back()["frame"].get<int>());
}

TEST(UpdateCheckRun, AnAddressThatIsNotHttpIsRefused) {
  // The refusal must come with status 2 and name the option.
  test::ProgramResult run =
      test::runGame({"--headless", "--seconds", "0", "--update-url", "file:///etc/passwd"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--update-url"), std::string::npos) << run.err;
}
