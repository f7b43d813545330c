#pragma once

#include "ui/framework/UIScreen.h"

namespace Korvane_UI {

// A crew screen with nothing of its own beyond the screen base; nothing in the game opens it.
class UICrewList : public UIScreen {};

}  // namespace Korvane_UI
