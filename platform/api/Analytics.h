// The analytics service: level-start and level-complete events with the level index.
// On the desktop they are appended to analytics.jsonl in the data folder; headless they are
// recorded in memory. Every event also goes to the run's trace.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class Engine;

struct AnalyticsEvent {
  std::string name;  ///< "level_start" or "level_complete"
  int index = 0;     ///< the level number
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  void levelStart(int index) { send({"level_start", index}); }
  void levelComplete(int index) { send({"level_complete", index}); }
  virtual void send(const AnalyticsEvent& event) = 0;
  const std::vector<AnalyticsEvent>& sent() const { return sent_; }

 protected:
  std::vector<AnalyticsEvent> sent_;  ///< every event of this run, in order
};

// Appends one JSON object per line to `file` ({"t": unix seconds, "event", "index"}); a file that
// cannot be written logs one line and the events are still kept in memory.
std::unique_ptr<Analytics> openFileAnalytics(const std::filesystem::path& file);
// Keeps the events in memory only.
std::unique_ptr<Analytics> memoryAnalytics();

// The service of the running game (a memory one until installed); events are also traced for
// `engine` when one is given to setAnalytics.
Analytics& analytics();
void setAnalytics(Analytics* service, Engine* traceTo = nullptr);

}  // namespace rd
