// The game's options from a page address's query ("?play=1&autopilot=1&trace=console"): the
// browser build's command line, with the names and ranges of the desktop's options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunOptions.h"

namespace app {

struct PageOptions {
  RunOptions run;
  std::string scriptUrl;              ///< script=<address>: the page fetches it to run.script
  std::vector<std::string> warnings;  ///< one line per key the page does not know
};

// Keys: play (1..490), autopilot (1/0, true/false, or no value), script (an address on the
// page's own server), trace ("console" only: the page has no files to write), seed (0 and up),
// ads (finished, skipped, failed or none). Nullopt with `error` set for a bad value; unknown
// keys are left out with a warning. Values are percent-decoded, '+' is a space.
std::optional<PageOptions> parsePageOptions(std::string_view query, std::string& error);

// Where the page keeps a fetched script.
inline constexpr const char* kPageScriptFile = "/run/script.txt";

}  // namespace app
