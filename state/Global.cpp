// Game-wide values kept in protected preferences.
#include "state/Global.h"

#include <algorithm>

#include "platform/api/BuildSettings.h"
#include "platform/api/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "state/SecurePrefs.h"

namespace rd {

const std::string& Global::prefPassword() {
  return BuildSettings::get().prefPassword;
}

bool Global::isRemoveAds() {
  return SecurePrefs::GetInt(PrefKeys::isRemoveAds, "0", prefPassword()) == 1;
}

int32_t Global::unlockedLevels() {
  return std::max(1, SecurePrefs::GetInt(PrefKeys::UnlockedLevels, "1", prefPassword()));
}

void Global::isRemoveAds(bool value) {
  SecurePrefs::SetString(PrefKeys::isRemoveAds, value ? "1" : "0", prefPassword());
  SecurePrefs::SetString(PrefKeys::UnlockedLevels, formatProtectedInt(totalLevels), prefPassword());
  prefs().flush();
}

}  // namespace rd
