// The remove-ads flag: read from the protected store, written with the unlock and a flush.
#include <gtest/gtest.h>

#include "platform/api/PreferenceStoreFactory.h"
#include "state/Global.h"
#include "state/SecurePrefs.h"
#include "support/RunProgram.h"

using rd::Global;
using rd::SecurePrefs;

TEST(Global, FreshInstallHasAds) {
  rd::setPrefs(nullptr);
  rd::prefs().deleteAll();
  EXPECT_FALSE(Global::isRemoveAds());
}

TEST(Global, SettingRemoveAdsUnlocksEveryLevelAndReachesTheFile) {
  for (bool value : {true, false}) {
    SCOPED_TRACE(value);
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    auto store = rd::openPreferenceStore(file);
    rd::setPrefs(store.get());
    Global::isRemoveAds(value);
    EXPECT_EQ(Global::isRemoveAds(), value);

    // A second store on the same file sees only what was flushed.
    auto fromDisk = rd::openPreferenceStore(file);
    rd::setPrefs(fromDisk.get());
    EXPECT_EQ(SecurePrefs::GetString("isRemoveAds", Global::prefPassword()), value ? "1" : "0");
    EXPECT_EQ(SecurePrefs::GetString("UnlockedLevels", Global::prefPassword()), "490");
    EXPECT_EQ(Global::isRemoveAds(), value);
    rd::setPrefs(nullptr);
  }
}

TEST(Global, OnlyTheValueOneMeansRemoved) {
  rd::setPrefs(nullptr);
  for (const char* text : {"2", "-1", "yes", " 1 "}) {
    SecurePrefs::SetString("isRemoveAds", text, Global::prefPassword());
    EXPECT_EQ(Global::isRemoveAds(), std::string(text) == " 1 ") << text;
  }
  rd::prefs().deleteAll();
}
