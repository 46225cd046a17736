// Game-wide values: the level count, the remove-ads purchase and the preference password.
#pragma once

#include <cstdint>
#include <string>

namespace rd {

class Global {
 public:
  static constexpr int32_t totalLevels = 490;

  // Whether the player bought the removal of ads (protected entry "isRemoveAds" == 1).
  static bool isRemoveAds();
  // Stores the flag, unlocks every level (for either value, as the purchase flow always has)
  // and flushes the store.
  static void isRemoveAds(bool value);

  // The password of protected entries, from the build settings. Secret: never log it.
  static const std::string& prefPassword();
};

}  // namespace rd
