// Localisation: text tables of the eight UI languages, the current language, remembered under the
// plain preference "Language".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

struct LocalizationEntry {
  const char* key;
  const char* text;  ///< UTF-8
};
struct LocalizationTable {
  const char* language;  ///< "English", "Turkish", ...
  const LocalizationEntry* entries;
  size_t count;
};
// The built-in tables (LocalizationTables.cpp).
const std::vector<LocalizationTable>& localizationTables();

class Localization {
 public:
  static constexpr const char* kPrefKey = "Language";
  static constexpr const char* kDefaultLanguage = "English";

  // The game's localisation; reads the remembered language on first use.
  static Localization& get();

  const std::string& language() const { return language_; }
  // Sets and remembers the language. An unknown name logs one line and selects English; returns
  // whether the name was known.
  bool setLanguage(std::string_view name);
  // Reads "Language" from the preferences again (at start; English when unset or unknown).
  void loadSaved();

  // The text of `key` in the current language; English when that table lacks it, else the key.
  std::string text(std::string_view key) const;
  // Whether `language` has `key` (tests, tools).
  static bool has(std::string_view language, std::string_view key);
  static std::vector<std::string> languages();
  static std::vector<std::string> keys();  ///< every key of the English table
  // Changes with every language switch, so labels know to refresh.
  uint64_t revision() const { return revision_; }

 private:
  Localization();
  void select(std::string_view name);
  std::string language_ = kDefaultLanguage;
  const LocalizationTable* table_ = nullptr;
  uint64_t revision_ = 1;
};

// Shorthand for Localization::get().text(key).
std::string localize(std::string_view key);

}  // namespace rd
