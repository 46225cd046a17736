// "rampdrive save export FILE" and "rampdrive save import FILE": the whole saved state as one
// file that can be carried to another device and read back there.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

struct SaveOptions {
  std::string action;  ///< export or import
  std::string file;
  std::string dataDir;
};

void addSaveCommand(CLI::App& save, SaveOptions& options);
// Exit status: 0 done; 2 refused (a file that is no save of this game, a newer or damaged one,
// a store or file that could not be read or written), with one line on standard error. An
// import that is refused leaves the store as it was.
int runSaveCommand(const SaveOptions& options);

}  // namespace app
