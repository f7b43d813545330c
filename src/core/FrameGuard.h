#pragma once

#include <functional>

namespace Korvane {

// Runs work that the engine calls from its frame loop (creation hooks, fixed steps) so that an
// exception from anything it calls into ends up in the error log instead of in the frame loop.
class FrameGuard {
public:
    // `what` names the work in the log line.
    static void Run(const char* what, const std::function<void()>& work);
};

}  // namespace Korvane
