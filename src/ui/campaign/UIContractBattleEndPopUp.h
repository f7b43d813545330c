#pragma once

#include "platform/Routine.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Korvane {
class Quest;
}

namespace Korvane_UI {

// The banner that closes a contract: "Contract Completed" or "Contract Failed", up for 2.5 s
// from one second after the call. A success leads on to the contract summary; a failure
// refreshes the star map's contract button. Its timings run on the campaign controller, in
// real time, since the banner pauses the clock.
class UIContractBattleEndPopUp {
public:
    static bool showing;
    static std::string titleText;
    static glm::vec4 titleColor;

    static void ShowContractEnd(std::shared_ptr<Korvane::Quest> quest, bool success);
    // The banner at the end of a battle, won or lost.
    static void ShowBattleEnd(bool battleWon);

private:
    static engine::Routine _ShowContractEnd(std::shared_ptr<Korvane::Quest> quest, bool success);
};

}  // namespace Korvane_UI
