// The run's HTTP client slot.
#include "platform/api/Http.h"

#include <atomic>

namespace rd {

namespace {
std::atomic<Http*> installed{nullptr};
}

Http* http() {
  return installed.load();
}

void setHttp(Http* client) {
  installed.store(client);
}

}  // namespace rd
