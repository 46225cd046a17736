// The source tree itself: it checks out on case-insensitive file systems, and content/ is data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RAMPDRIVE_SOURCE_DIR;

// Every file and folder of the checkout but the build output and git's own.
template <class Visit>
void walkSources(Visit visit) {
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    std::string top = fs::relative(it->path(), kRoot).begin()->string();
    if (top == ".git" || top == "build" || top.starts_with(".")) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    visit(it->path());
  }
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(RepositoryLayout, NoTwoPathsDifferOnlyInCase) {
  std::map<std::string, std::string> seen;  // lower-cased path -> path as written
  walkSources([&](const fs::path& p) {
    std::string rel = fs::relative(p, kRoot).generic_string();
    auto [it, fresh] = seen.emplace(lower(rel), rel);
    EXPECT_TRUE(fresh) << rel << " and " << it->second << " differ only in case";
  });
  EXPECT_GT(seen.size(), 100u);
}

TEST(RepositoryLayout, ContentHoldsNoSourceFiles) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "content")) {
    if (!e.is_regular_file()) continue;
    ++files;
    std::string ext = e.path().extension().string();
    EXPECT_TRUE(ext != ".cpp" && ext != ".h" && ext != ".in" && ext != ".c")
        << fs::relative(e.path(), kRoot).generic_string() << " is code; content/ holds data";
  }
  EXPECT_GT(files, 490);
}

}  // namespace
