// "rampdrive prefs list|get|set": reads and edits the saved state, through the protected store
// where the key table says so (or --protected), or exactly as stored (--raw).
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct PrefsOptions {
  std::string action;  ///< list, get or set
  std::string key;
  std::string value;
  bool protectedStore = false;
  bool raw = false;
  bool asInt = false, asFloat = false, asString = false;
  std::string dataDir;
};

void addPrefsCommand(CLI::App& prefs, PrefsOptions& options);
// Prints to standard output; errors go to standard error. Exit status: 0 done, 1 no such entry,
// 2 a bad request or a store that could not be written.
int runPrefsCommand(const PrefsOptions& options);

}  // namespace app
