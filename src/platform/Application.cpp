#include "platform/Application.h"

#include "platform/Reset.h"

namespace engine {

namespace {
int targetFrameRate = 0;
bool neverSleep = false;
}  // namespace

KORVANE_REGISTER_RESET(Application) {
    targetFrameRate = 0;
    neverSleep = false;
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

bool Application::NeverSleep() {
    return neverSleep;
}

void Application::SetNeverSleep(bool on) {
    neverSleep = on;
}

}  // namespace engine
