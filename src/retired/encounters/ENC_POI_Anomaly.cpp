/*
 * Plays an anomaly as a tree of pages whose callbacks build the next page when they run. The first
 * page fixes the branch, and each branch makes its own later draws for the outcome. Resource and
 * crew changes mostly wait in the callback of the page that announces them, with the drawn amount
 * or member captured so that text and effect agree. Generated items and the ship's jump are the
 * exceptions: they happen before their page is built. The phenomenon branch also depends on
 * chosenCrew, which is read only once the scan has gone wrong.
 */
#include "retired/encounters/ENC_POI_Anomaly.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "starmap/SMCamera.h"
#include "starmap/SMControl.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Korvane {

using Korvane_UI::UIText;

namespace {

// Shared shape for the pages here: text only at first, with choices, callbacks and the reward flag
// added by the caller.
Encounter::NodePtr Page(const std::string& text) {
    return std::make_shared<ENode>(text, nullptr, 0, false, false);
}

// The weight of losing a resource, from the stock: nothing at 3 or fewer (negative below),
// capped at 1.5 from 9 on.
float LossWeight(std::int32_t stock) {
    // The stock is measured against 3: 7 gives 4 * 0.25 = 1.0, while 20 gives 4.25 and is cut to
    // 1.5.
    return std::min(1.5f, static_cast<float>(stock - 3) * 0.25f);
}

}  // namespace

Encounter::NodePtr ENC_POI_Anomaly::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Drawn while the page is built and captured by value, so the branch is settled before the
    // player decides. Running the Investigate callback again leads to the same branch, though the
    // draws inside that branch are made afresh.
    const std::int32_t branch = GetOption(3);
    auto node = Page(
        "Scanner has pick up an strange anomaly. It could be something worth "
        "investigating.");
    node->AddChoice(EChoice("Investigate")).callback = [this, branch] {
        switch (branch) {
            case 0:
                return Investigate_Wormhole();
            case 1:
                return Investigate_Artefact();
            case 2:
                return Investigate_Cargo();
            default:
                return Investigate_Nothing();
        }
    };
    node->AddChoice(EChoice("Ignore it"));
    return node;
}

void ENC_POI_Anomaly::SetupType() {
    eInterest = true;
}

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Nothing() {
    // The draw only picks between two wordings; both pages end the branch with no gain or loss.
    if (RandRange(0, 2) == 1)
        return Page(
            "You scan the area for the source of the signal.\n\nTurns out the signal comes from a "
            "derelict communication relay, which is still powered for whatever reason.\n\nThere's "
            "nothing of interest here.");
    return Page(
        "You traced the source of the signal to a malfunction beacon. Looks like there nothing "
        "special here.");
}

// ---- Wormhole -------------------------------------------------------------------------------

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Wormhole() {
    auto node = Page(
        "You head towards the source. The signal grows stronger the closer you get, yet there is "
        "nothing out there that the scanner or the eye can see.");
    // The wormhole is a fixed sequence with no choices: each page's callback builds the next one.
    // The callbacks hold a raw this pointer, so the encounter must outlive its pages.
    node->callback = [this] { return Investigate_Wormhole2(); };
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Wormhole2() {
    SMCamera::Shake();
    auto node = Page(
        "Suddenly the ship shake violently and you have lost control of all navigation.\n\nYou "
        "have accidentally stumble into a wormhole!");
    node->callback = [this] { return Investigate_Wormhole3(); };
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Wormhole3() {
    SMCamera::Shake();
    auto node =
        Page("Your crew can only watch hopelessly as the ship tumble through the whole ordeal");
    node->callback = [this] {
        // The ship has to be moved before the outcome page is built, since that page already tells
        // the player that the ship was thrown off course.
        SMControl::PortToRandomLocation();
        return Investigate_WormholeOutcome();
    };
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::Investigate_WormholeOutcome() {
    // The positions are the case numbers of the switch below: 0 no loss, 1 parts, 2 supplies, 3 a
    // crew member. Reordering one means reordering the other. With 7 parts and 5 supplies the
    // weights are 1.0, 1.0, 0.5 and 0.25, so a well-stocked ship is more likely to lose something.
    const std::vector<float> odds = {1.0f, LossWeight(RscControl::GetParts()),
                                     LossWeight(RscControl::GetSupplies()), 0.25f};
    const std::int32_t outcome = MainControl::GetOption(odds);
    const std::string b =
        "By the time you recover, you found that the ship has been thrown off course by a great "
        "distance.";
    // A negative outcome gets the bare text and returns before the callback below is attached, so
    // nothing is deducted.
    if (outcome < 0) return Page(b);

    NodePtr node;
    Encounter::CrewPtr lost;
    std::int32_t amount = 0;
    switch (outcome) {
        case 1:
            amount = RandRange(5, 12);
            node = Page(b +
                        "\n\nWhat's worse, the hull has suffer some damage and you are forced to "
                        "spare some parts repairing it." +
                        "\n\n\n\nYou have lost " + std::to_string(amount) + " parts.");
            break;
        case 2:
            amount = RandRange(5, 12);
            node = Page(b +
                        "\n\nWhat's worse, some supplies has been lost due to an airlock failure "
                        "during the accident." +
                        "\n\n\n\nYou have lost " + std::to_string(amount) + " supplies.");
            break;
        case 3:
            lost = KVCrewManager::GetRandomCrew();
            // With nobody aboard there is nobody to miss.
            node =
                Page(lost ? b + "\n\nAfter a quick head count, " + lost->name +
                                " has been reported to be missing." +
                                "A quick search reveals that " + (lost->sex == 0 ? "He" : "She") +
                                " has been accidentally killed after during the impact"
                          : b);
            break;
        default:
            node = Page(b +
                        "\n\nFortunately, nothing is lost or damaged. It could have easily "
                        "been worse");
            break;
    }
    // The loss is applied when this callback runs, using the amount and the member that the page
    // named. Drawing either again here could take something other than what the player was told.
    // The null check on lost covers an empty ship, where outcome 3 shows only the bare text.
    node->callback = [outcome, amount, lost] {
        SMControl::PingPlayerLocation();
        if (outcome == 1) RscControl::SpendParts(amount);
        if (outcome == 2) RscControl::SpendSupplies(amount);
        if (outcome == 3 && lost) KVCrewManager::RemoveCrew(lost);
        return NodePtr();
    };
    return node;
}

// ---- Phenomenon -----------------------------------------------------------------------------

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Artefact() {
    auto node = Page(
        "At the source of the signal lies a strange cosmic phenomenon, quite possibly one that "
        "nobody has ever seen before. The corporation would certainly value a closer scan of it.");
    // The player picks who goes; the scan then continues in CrewChosen.
    node->AddChoice(EChoice("Send in a crew to take a scan")).callback = [this] {
        return ChooseCrew({});
    };
    node->AddChoice(EChoice("Sounds risky (leave it)"));
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::CrewChosen() {
    auto node = Page("You send in shuttle to take a more detail scan.\n\n");
    // The result is drawn in CrewChosen2, when this callback runs, so this page can't hint at how
    // the scan ends.
    node->callback = [this] { return CrewChosen2(); };
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::CrewChosen2() {
    const std::int32_t result = GetOption(3);
    if (result == 0) {
        // Credits come in steps of five: a draw of 7 gives 35. The sum is kept in gain so that the
        // second text and the callback use the same number.
        const std::int32_t gain = 5 * RandRange(5, 9);
        auto node = Page(
            "The gamble has paid off. Your crew manages to collect a great deal of data from a "
            "closer scan. This should be useful to federation scientist.");
        node->AddText(std::string("After passing the data to federation. We have been given some "
                                  "credits for our effort.") +
                      "\n\n\n\nYou have gain " +
                      UIText::WrapTextGain(std::to_string(gain) + " credits") + ".");
        node->callback = [gain] {
            RscControl::GainCredits(gain);
            return NodePtr();
        };
        return node;
    }
    // Both remaining results share the shake, the explosion and the aftermath, and differ only in
    // the text that is added last.
    SMCamera::Shake();
    auto node = Page(
        "As the shuttle gets closer to gets a scan. A sudden energy surge is errupt from the "
        "phenomenon, follow by a huge explosion. All sensor has gone mad and you lost all visual "
        "sighting.");
    node->AddText(
        "It's after a good while before things calm down and the whatever the phenomenon was, "
        "it's gone.");
    // The shuttle survives, so the page is returned with no callback and the crew stays as it was.
    if (result == 1) {
        node->AddText("Fortunately the shuttle emerges unharm.\n\nYou regroup and leave the site.");
        return node;
    }
    // Copied out of the member so that the callback removes the person named on this page, even if
    // chosenCrew has been changed by then. If it is null, the page still reports the lost shuttle
    // but names nobody, and nobody is removed.
    const CrewPtr lost = chosenCrew;
    std::string text =
        "The shuttle however is no where to be seen.\n\nAfter a search, you have to conclude that "
        "it is lost. There's nothing you can do now.";
    if (lost) text += "\n\n\nYou have lost " + lost->name;
    node->AddText(text);
    node->callback = [lost] {
        if (lost) KVCrewManager::RemoveCrew(lost);
        return NodePtr();
    };
    return node;
}

// ---- Cargo cache ----------------------------------------------------------------------------

Encounter::NodePtr ENC_POI_Anomaly::Investigate_Cargo() {
    auto node =
        Page("You reach the spot to find some cargo cache. Looks very much like a smuggler hold.");
    node->AddChoice(EChoice("Loot the cache")).callback = [this] {
        return Investigate_CargoHoldLoot();
    };
    // Captures nothing, because the closing page needs no state from the encounter.
    node->AddChoice(EChoice("Leave it be")).callback = [] {
        return Page("You left the area, leaving the cache as they are");
    };
    return node;
}

Encounter::NodePtr ENC_POI_Anomaly::Investigate_CargoHoldLoot() {
    const std::string open = "The caches are broke open.";
    const std::int32_t result = GetOption(3);
    if (result == 0) {
        // A draw of 6 gives 5 * 6 = 30 credits, paid by the callback and not while the page is
        // built.
        const std::int32_t gain = 5 * RandRange(5, 8);
        auto node =
            Page(open +
                 "\n\nYou managed to found some valuable consumer goods which could be "
                 "sold for credits." +
                 "\n\n\nYou gain " + UIText::WrapTextGain(std::to_string(gain) + " credits") + ".");
        node->callback = [gain] {
            RscControl::GainCredits(gain);
            return NodePtr();
        };
        return node;
    }
    if (result == 1) {
        // The items must exist before the page is returned, because showReward marks the page as
        // having a reward to list.
        RewardGenerator::Generate(2, true, 0.0f, 0.6f, 0.3f, false, 0);
        auto node = Page(open + "\n\nYou found some useful item.");
        node->showReward = true;
        return node;
    }
    // The remaining result is an empty cache, so the page has neither a callback nor a reward.
    return Page(open + "\n\nUnfortunately they are empty and you've found nothing useful. ");
}

}  // namespace Korvane
