// The Debian package, extracted into a scratch root: the program, its content folder, the desktop
// entry and the icon are in place; the installed game starts headless, reaches "main" and plays a
// level and reads its UI texts from its own content folder.
// Runs when the package of this build exists (scripts/test.sh builds the `package` target).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/PngFile.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// The newest rampdrive_*.deb beside the built program, if it is not older than the program.
fs::path builtPackage() {
  fs::path dir = fs::path(RAMPDRIVE_EXE).parent_path();
  fs::path newest;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("rampdrive_") && name.ends_with(".deb") &&
        (newest.empty() || fs::last_write_time(e.path()) > fs::last_write_time(newest)))
      newest = e.path();
  }
  if (newest.empty() || fs::last_write_time(newest) < fs::last_write_time(RAMPDRIVE_EXE)) return {};
  return newest;
}

std::vector<std::string> sceneNames(const std::string& traceFile) {
  std::vector<std::string> out;
  for (auto& s : test::eventsOf(test::readTrace(traceFile), "scene")) out.push_back(s["name"]);
  return out;
}

}  // namespace

TEST(Package, TheInstalledGameFindsItsContentAndReachesTheMenu) {
  fs::path deb = builtPackage();
  if (deb.empty()) GTEST_SKIP() << "no up-to-date package: cmake --build <dir> --target package";
  test::TempDir dir;
  fs::path root = dir.path() / "root";
  auto x = test::runProgram({"/usr/bin/dpkg-deb", "-x", deb.string(), root.string()});
  ASSERT_EQ(x.status, 0) << x.err;

  fs::path usr = root / "usr";
  for (const char* file :
       {"bin/rampdrive", "share/rampdrive/content/BuildSettings.json",
        "share/rampdrive/content/texts/languages.json",
        "share/rampdrive/content/texts/English.json", "share/rampdrive/content/texts/Turkish.json",
        "share/applications/rampdrive.desktop", "share/icons/hicolor/256x256/apps/rampdrive.png"})
    EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
  EXPECT_FALSE(fs::exists(usr / "share/rampdrive/content/scenes/StartScene.cpp"))
      << "sources stay out of the package";
  rd::Image icon;
  ASSERT_TRUE(
      test::readPng((usr / "share/icons/hicolor/256x256/apps/rampdrive.png").string(), icon));
  EXPECT_EQ(icon.width, 256);
  EXPECT_EQ(icon.height, 256);

  auto control = test::runProgram({"/usr/bin/dpkg-deb", "-f", deb.string(), "Depends"});
  EXPECT_NE(control.out.find("libsdl2"), std::string::npos) << control.out;
  EXPECT_NE(control.out.find("fonts-dejavu-core"), std::string::npos) << control.out;

  // The installed layout, not the source tree or an override, must serve the content.
  unsetenv("RAMPDRIVE_CONTENT_DIR");
  dir.write("script.txt", "0.5 tap AgreeButton\n");
  std::string trace = dir.file("trace.jsonl");
  auto run = test::runProgram({(usr / "bin/rampdrive").string(), "--headless", "--seconds", "4",
                               "--data-dir", dir.file("data"), "--script", dir.file("script.txt"),
                               "--trace", trace});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Start", "Splash", "main"}));

  // A level comes from the installed folder: it plays, and is missed once that copy is gone.
  const fs::path level = usr / "share/rampdrive/content/levels/1.json";
  ASSERT_TRUE(fs::is_regular_file(level));
  auto play = [&](const std::string& data) {
    return test::runProgram({(usr / "bin/rampdrive").string(), "--headless", "--play", "1",
                             "--seconds", "1", "--data-dir", dir.file(data)});
  };
  auto played = play("data-play");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.err.find("cannot be read"), std::string::npos) << played.err;
  EXPECT_EQ(played.err.find("texts/"), std::string::npos) << played.err;

  // The texts too: without the installed English file the game says so and still plays.
  fs::remove(usr / "share/rampdrive/content/texts/English.json");
  auto untexted = play("data-untexted");
  EXPECT_EQ(untexted.status, 0) << untexted.err;
  EXPECT_NE(untexted.err.find("texts/English.json: cannot be read"), std::string::npos)
      << untexted.err;

  fs::remove(level);
  EXPECT_NE(play("data-missing").err.find("levels/1.json: cannot be read"), std::string::npos);
}
