#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace Korvane {
class ENode;
}

namespace Korvane_UI {

// The encounter window. It shows one node at a time: its pages, then its choices (each enabled
// by its check) or a continue button; the node a choice or the continuation returns is shown
// next, and when none comes the window closes. The class-wide operations act on the window of
// the scene and do nothing without one.
class UIEncounter : public engine::Component {
public:
    static engine::Ref<UIEncounter> instance;

    // Opens the window on a node and pauses the clock; nothing for a missing node.
    static void Show(std::shared_ptr<Korvane::ENode> node);
    static bool IsShowing();
    // Shown over the star map, that is outside a battle.
    static bool IsShowingSM();
    // Closes the window after its last node: unless that node is a quest node or a battle runs
    // the encounter is complete; unless a battle runs the game saves; then the window hides.
    static void EndNode();
    // The node on show, none while closed.
    static std::shared_ptr<Korvane::ENode> GetNode();

    void OnCreate() override;

    std::shared_ptr<Korvane::ENode> node;  // the node shown, none while closed
};

}  // namespace Korvane_UI
