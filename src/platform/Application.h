#pragma once

#include <string>

namespace engine {

// The program itself: the version text it shows, and the request to end it. Ending takes
// effect after the current frame on the desktop shell; headless runs only keep the request.
class Application {
public:
    static const std::string& Version();
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
