/*
 * Keeps the program-wide requests as plain values that the shell reads back, and adjusts the C
 * library's heap.
 */
#include "platform/Application.h"

#include "platform/Reset.h"
#include "platform/sdl/App.h"

#include <malloc.h>

namespace engine {

namespace {
int targetFrameRate = 0;
bool neverSleep = false;
bool quitRequested = false;
}  // namespace

KORVANE_REGISTER_RESET(Application) {
    targetFrameRate = 0;
    neverSleep = false;
    quitRequested = false;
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

const std::string& Application::Version() {
    static const std::string version = "0.9.3";
    return version;
}

void Application::Quit() {
    // The flag is stored as well as passed on, so QuitRequested can still report the request
    // afterwards.
    quitRequested = true;
    App::Quit();
}

bool Application::QuitRequested() {
    return quitRequested;
}

void Application::ReturnFreedMemory() {
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
}

void Application::ShareOneHeap() {
    // Limits the allocator to a single arena, which threads then share.
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace engine
