#include "presentation/_DisableAnalytics.h"

namespace Korvane {

// Analytics, device statistics, user tracking and performance reporting do not exist on our
// platform: nothing is collected, so nothing needs turning off.
void _DisableAnalytics::OnStart() {}

}  // namespace Korvane
