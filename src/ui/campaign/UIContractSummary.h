#pragma once

#include <cstdint>
#include <memory>

namespace Korvane {
class Quest;
}

namespace Korvane_UI {

// The payout of a finished contract: its base pay (the quest's pay less the first-contract
// share), its extra pay, the crew's bonus on both, and the total that the continue button adds
// to the credits.
class UIContractSummary {
public:
    static bool showing;
    static std::shared_ptr<Korvane::Quest> quest;
    static std::int32_t base;
    static std::int32_t extra;
    static std::int32_t bonus;
    static std::int32_t total;

    static void Show(std::shared_ptr<Korvane::Quest> finished);
    // Pays the total, refreshes the contract button, saves and closes; nothing while closed.
    static void OnContinueButton();
};

}  // namespace Korvane_UI
