// Flushes traced as they happen.
#include "platform/engine/TracedPreferenceStore.h"

#include "platform/engine/Services.h"

namespace rd {

bool TracedPreferenceStore::flush() {
  bool ok = inner_.flush();
  traceEvent(engine_, "flush", {{"ok", ok}});
  return ok;
}

}  // namespace rd
