#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Korvane {
class Quest;
}

namespace Korvane_UI {

// The banner that ends a battle ("Battle Won", "Battle Lost") or a contract ("Contract
// Completed", "Contract Failed"): every text of the banner gets the message and every image
// the outcome's colour; it fades in, holds until 2.5 s after the show and fades out over 1 s.
// A contract's banner comes 1 s after the call, pauses the clock and switches the top panel's
// controls off; a completed contract then opens the contract summary 3.25 s after the banner
// appeared, a failed one refreshes the star map's Contracts button. Without a banner in the
// scene nothing happens, and no summary follows.
class UIContractBattleEndPopUp : public UIScreen {
public:
    static engine::Ref<UIContractBattleEndPopUp> instance;

    // The outcome colours.
    static constexpr glm::vec4 kWonColor{1.0f, 150.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kLostColor{1.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};

    static void ShowBattleEnd(bool playerWon);
    static void ShowContractEnd(std::shared_ptr<Korvane::Quest> quest, bool success);
    // A fade-out over 1 s.
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;

    std::vector<engine::Ref<engine::Text>> textList;
    std::vector<engine::Ref<engine::Image>> imageList;

private:
    void _ShowBattleEnd(bool playerWon);
    void SetBanner(const std::string& message, const glm::vec4& colour);
    engine::Routine HideRoutine(float delay);
    engine::Routine _ShowContractEnd(std::shared_ptr<Korvane::Quest> quest, bool success);
    engine::Routine ShowContractSummary(std::shared_ptr<Korvane::Quest> quest, float delay);
};

}  // namespace Korvane_UI
