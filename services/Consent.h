// The player's consent to the use of their data, as the consent screen records it: agreed once
// "IsFirstTime" is non-zero. Before that (no answer yet, or a decline, which stores nothing) no
// statistics or analytics leave the game and ads are non-personalised.
#pragma once

namespace rd {
class Services;
}

namespace consent {

bool given(rd::Services& services);

// The analytics events of a level, sent only with consent.
void levelStart(rd::Services& services, int level);
void levelComplete(rd::Services& services, int level);

}  // namespace consent
