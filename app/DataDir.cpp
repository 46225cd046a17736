// Data folder resolution.
#include "app/DataDir.h"

#include <cstdlib>

namespace app {

std::filesystem::path dataDir(const std::string& overridePath) {
  if (!overridePath.empty()) return overridePath;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "rampdrive";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "rampdrive";
  return std::filesystem::path(".rampdrive");
}

std::filesystem::path prefsFile(const std::filesystem::path& dir) {
  return dir / "prefs.sqlite";
}

}  // namespace app
