// The run's choice of simulated ad results and of the ads backend.
#include "platform/api/Ads.h"

namespace rd {
namespace {
AdOutcome gOutcome = AdOutcome::Finished;
AdsBackendKind gBackend = AdsBackendKind::Headless;
}  // namespace

void setSimulatedAdOutcome(AdOutcome outcome) {
  gOutcome = outcome;
}
AdOutcome simulatedAdOutcome() {
  return gOutcome;
}
void setAdsBackend(AdsBackendKind kind) {
  gBackend = kind;
}
AdsBackendKind adsBackend() {
  return gBackend;
}

bool parseAdOutcome(std::string_view text, AdOutcome& out) {
  if (text == "finished")
    out = AdOutcome::Finished;
  else if (text == "skipped")
    out = AdOutcome::Skipped;
  else if (text == "failed")
    out = AdOutcome::Failed;
  else if (text == "none")
    out = AdOutcome::NeverLoaded;
  else
    return false;
  return true;
}

}  // namespace rd
