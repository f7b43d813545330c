#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace Korvane {
class ENode;
}

namespace Korvane_UI {

// The encounter window. The class-wide operations act on the window of the scene and do
// nothing without one.
class UIEncounter : public engine::Component {
public:
    static engine::Ref<UIEncounter> instance;

    static void Show(std::shared_ptr<Korvane::ENode> node);
    static bool IsShowing();
    // The window is up over the star map (it shows a page outside a battle).
    static bool IsShowingSM();

    void OnCreate() override;

    std::shared_ptr<Korvane::ENode> node;  // the page shown, none while closed
};

}  // namespace Korvane_UI
