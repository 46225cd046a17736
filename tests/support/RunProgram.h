// Runs the built rampdrive program (or another) as a child process and collects its output.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

struct ProgramResult {
  int status = -1;  ///< exit status, or 128 + signal
  std::string out;
  std::string err;
};

ProgramResult runProgram(const std::vector<std::string>& args, const std::string& input = {});
// Runs RAMPDRIVE_EXE with these arguments.
ProgramResult runGame(const std::vector<std::string>& args, const std::string& input = {});

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Reads a JSON-lines trace.
std::vector<nlohmann::json> readTrace(const std::string& file);
std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& trace,
                                     const std::string& event);

}  // namespace test
