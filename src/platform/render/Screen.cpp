/*
 * Holds the screen size, the full-screen flag and the backend's two callbacks in one static state.
 * A mode request goes to the backend if it gave an apply callback, and the size then changes only
 * through SetDrawableSize; otherwise the request is stored directly. A reset drops the callbacks
 * too, so a backend has to register again.
 */
#include "platform/render/Screen.h"

#include "platform/Reset.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    Screen::Display display;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

KORVANE_REGISTER_RESET(Screen) {
    S() = State{};
}

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
bool Screen::FullScreen() {
    return S().fullScreen;
}

void Screen::SetFullScreen(bool fullScreen) {
    SetResolution(S().width, S().height, fullScreen);
}

// The flag is recorded in both cases, before the callback runs, so the callback already reads the
// new value from FullScreen.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    width = std::max(320, width);
    height = std::max(200, height);
    S().fullScreen = fullScreen;
    if (S().display.apply) {
        S().display.apply(width, height, fullScreen);
    } else {
        S().width = width;
        S().height = height;
    }
}

std::vector<Screen::Resolution> Screen::Resolutions() {
    std::vector<Resolution> modes;
    if (S().display.modes) modes = S().display.modes();
    if (modes.empty()) modes.push_back({S().width, S().height});
    // Sorting by width, then height, puts equal modes side by side, which unique needs to drop all
    // repeats.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

// The floor here is 1, not 320 x 200, which keeps divisions by the size from meeting zero.
void Screen::SetDrawableSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::SetDisplay(Display display) {
    S().display = std::move(display);
}

}  // namespace engine
