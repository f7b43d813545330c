/*
 * Calls the work and turns whatever it throws into one error log line, so control returns normally
 * to the caller.
 */
#include "core/FrameGuard.h"

#include "platform/Log.h"

#include <exception>
#include <string>

namespace Korvane {

void FrameGuard::Run(const char* what, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + " failed");
    }
}

}  // namespace Korvane
