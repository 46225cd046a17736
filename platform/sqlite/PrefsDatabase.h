// One SQLite connection to a preference file: opens and checks it, loads it, writes changes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/PreferenceStore.h"

struct sqlite3;

namespace rd {

class PrefsDatabase {
 public:
  enum class Status {
    Ready,
    Busy,        ///< another process holds the file locked; it must be left alone
    Unreadable,  ///< the file could not be opened or read, or holds something else
  };
  struct Opened {
    Status status = Status::Unreadable;
    std::unique_ptr<PrefsDatabase> db;  ///< set when Ready
    std::vector<PrefEntry> entries;     ///< the stored entries when Ready
    std::string error;                  ///< why, when not Ready
  };

  // Creates the file with an empty table when it does not exist or is empty.
  static Opened open(const std::filesystem::path& file);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Stores `upserts` and removes `deletions` in one transaction; on failure nothing changes on
  // disk and `error` says why.
  bool write(const std::vector<const PrefEntry*>& upserts,
             const std::vector<std::string_view>& deletions, std::string& error);

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace rd
