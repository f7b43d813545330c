#include "platform/Application.h"

#include "platform/Reset.h"
#include "platform/sdl/App.h"

namespace engine {

namespace {
bool quitRequested = false;
}

KORVANE_REGISTER_RESET(Application) {
    quitRequested = false;
}

const std::string& Application::Version() {
    static const std::string version = "0.9.3";
    return version;
}

void Application::Quit() {
    quitRequested = true;
    App::Quit();
}

bool Application::QuitRequested() {
    return quitRequested;
}

}  // namespace engine
