#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace Korvane {
class ENode;
}

namespace Korvane_UI {

// The encounter window, in which every encounter of the campaign is played. It shows one node
// at a time: an optional title, the node's pages typed out one after another, an optional
// speaker portrait on the left or the right, then the node's choices (each enabled by its
// check) or a single continue button, and with the last page the rewards just generated. The
// node a choice or the continuation returns is shown in place; when none comes the encounter
// ends and the window closes. Opening it pauses the campaign clock and clears the hub screens;
// closing it leaves the clock paused and, outside a battle preparation, brings the HUB back.
// The class-wide operations act on the window of the scene and do nothing without one.
class UIEncounter : public UIScreen {
public:
    static engine::Ref<UIEncounter> instance;

    // Opens the window on a node; nothing for a missing node.
    static void Show(std::shared_ptr<Korvane::ENode> node);
    static void Hide();
    // From show until hide; IsShowingSM also asks that the window object is active.
    static bool IsShowing();
    static bool IsShowingSM();
    // Starts the display routine on a node (kept for content code; the window itself goes
    // through Show, Continue and the choices).
    static void UpdateDisplay(std::shared_ptr<Korvane::ENode> node);
    // The end of an encounter: unless its last node is a quest node or a battle is being
    // prepared or fought the encounter is booked complete; unless a battle is on the game
    // saves; then the window closes.
    static void EndNode();
    // The node on show, none while the window is closed.
    static std::shared_ptr<Korvane::ENode> GetNode();

    void OnCreate() override;
    void OnFirstFrame() override;
    // The Return key continues a page that offers no choices.
    void OnUpdate() override;

    using UIScreen::_Show;
    void _Show(std::shared_ptr<Korvane::ENode> node);
    // The continue button and the Return key: the next page, or the node's continuation once
    // every page is out.
    void Continue();
    // A choice button let go: the button's choice, or Continue while the button reads
    // continue; nothing for a button that is not clickable.
    void OnChoiceButton(engine::Object* butObj, int pointerID);
    void UpdateDisplayReward();
    void HideDisplayReward();

    // Scene data: the choice buttons (button 0 doubles as continue and close; their number is
    // the most choices a node can show), the portraits, the labels and the reward panel.
    std::vector<UIButton> buttonChoiceList;
    engine::Ref<engine::Image> iconL;
    engine::Ref<engine::Image> iconR;
    engine::Ref<engine::Text> labelTitle;
    engine::Ref<engine::Text> labelContent;
    engine::Ref<engine::Object> labelContinue;  // hidden at creation, never shown
    engine::Ref<engine::Object> rewardObj;
    std::vector<UIButton> rewardItemList;

    // Set while a page without choices waits for the player; the Return key acts only then.
    bool waitToContinue = false;
    std::shared_ptr<Korvane::ENode> currentNode;
    glm::vec4 colorAvailable{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    glm::vec4 colorUnavailable{0.35f, 0.35f, 0.35f, 1.0f};
    bool showing = false;

private:
    // One run per page: portrait, title, the page typed (or set at once for a titled node),
    // then the choices or the continue button and, with the last page, the rewards.
    engine::Routine _UpdateDisplay(std::shared_ptr<Korvane::ENode> node);
    void StartDisplay(std::shared_ptr<Korvane::ENode> node);
    void ShowChoices(const Korvane::ENode& node);
    void ShowContinue();
    void _EndNode();

    engine::RoutineHandle display_;  // the display routine of the page on show
};

}  // namespace Korvane_UI
