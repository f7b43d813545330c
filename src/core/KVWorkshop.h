#pragma once

namespace Korvane {

// The workshop: the research queue and the production queue of the company.
class KVWorkshop {
public:
    // Five-minute tick of the campaign clock: advances the queued jobs (none are queued yet).
    static void NewMinuteQ();
};

}  // namespace Korvane
