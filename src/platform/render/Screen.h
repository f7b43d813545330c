#pragma once

#include <functional>
#include <vector>

namespace engine {

// The window's drawable size and the display mode. The desktop backend keeps the size up to
// date and carries out mode changes; without it (headless) the screen is 1280 x 720 and mode
// changes are only recorded.
class Screen {
public:
    struct Resolution {
        int width;
        int height;
        bool operator==(const Resolution&) const = default;
    };

    static int Width();
    static int Height();
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // A window or full-screen size; sizes below 320 x 200 are raised to it.
    static void SetResolution(int width, int height, bool fullScreen);
    // The display's modes, smallest first; the current size when the backend knows none.
    static std::vector<Resolution> Resolutions();

    // Backend side: the drawable size as it is now, and who carries out mode requests.
    struct Display {
        std::function<void(int width, int height, bool fullScreen)> apply;
        std::function<std::vector<Resolution>()> modes;
    };
    static void SetDrawableSize(int width, int height);
    static void SetDisplay(Display display);
};

}  // namespace engine
