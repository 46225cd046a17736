// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/rampdrive, else
// ~/.local/share/rampdrive.
#pragma once

#include <filesystem>
#include <string>

namespace app {

std::filesystem::path dataDir(const std::string& overridePath);
// The preference store file inside the data folder.
std::filesystem::path prefsFile(const std::filesystem::path& dataDir);

}  // namespace app
