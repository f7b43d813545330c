#pragma once

namespace Korvane_UI {

// The closing credits after an ending. The screen itself is not drawn yet; the flag tells that
// the credits are up.
class UIEndCredit {
public:
    static bool showing;

    static void Show();
};

}  // namespace Korvane_UI
