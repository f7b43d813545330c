#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Light;
}

namespace Korvane_UI {

// The options screen. It keeps the lights whose shadows follow the shadow option; without an
// options screen, or for no light, adding and removing do nothing. On its first frame it puts
// the stored battle options (animation speed, order confirmation, rolling text) into effect and
// takes the stored shadow mode.
class UIMenuOption : public engine::Component {
public:
    static engine::Ref<UIMenuOption> instance;

    static void AddLight(engine::Light* light);
    static void RemoveLight(engine::Light* light);
    // The shadow mode chosen on the screen (0 none, 1 hard, 2 soft); the stored one without
    // an options screen.
    static int GetShadow();

    void OnCreate() override;
    void OnStart() override;

    std::vector<engine::Ref<engine::Light>> lightList;
    int shadow = 2;
};

}  // namespace Korvane_UI
