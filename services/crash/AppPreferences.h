// A thin bridge to the native plug-in's own preferences (apart from the game's store). Without
// a plug-in every read gives its default and every write is dropped.
#pragma once

#include <string>

namespace rd {
class NativePreferences;
}

class AppPreferences {
 public:
  static rd::NativePreferences* appPreferences;  ///< the plug-in's object; null when none

  static std::string GetString(const std::string& key, const std::string& value = "");
  static int GetInt(const std::string& key, int value = 0);
  static float GetFloat(const std::string& key, float value = 0.0f);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void Save();

  // Forgets the set-up, as a new process would (tests that start the game twice).
  static void Reset();

 private:
  static rd::NativePreferences* setUp();
};
