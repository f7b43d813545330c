/*
 * Tells a story that advances over several ambushes, using a counter kept by EncManager instead of
 * this encounter's own count. GetFirstNode raises the counter before the battle; BattleWon and
 * BattleLost then both go through PostBattle, which reads it to choose what the officer adds. The
 * first page must therefore come before the result page. At the third ambush a spy who is found
 * leaves the crew whether traced or not, but at different moments.
 */
#include "retired/encounters/ENC_Spy_Ambushed.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"

#include <vector>

namespace Korvane {

bool ENC_Spy_Ambushed::CheckAvailability() {
    return KVCrewManager::HasSpy();
}

std::shared_ptr<engine::Sprite> ENC_Spy_Ambushed::Officer() {
    const auto officer = KVCrewManager::GetOfficerCombat();
    return officer ? officer->icon : PortraitDB::GetLiasion();
}

Encounter::NodePtr ENC_Spy_Ambushed::GetFirstNode(const std::string& /*ref_str*/) {
    count += 1;
    // This has to happen before PostBattle reads the counter: starting from 0, the first ambush
    // gives 1 there and so the first suspicion. Without it the story would not move on.
    EncManager::SpyAmbush();
    return std::make_shared<ENode>(
        "We have ran into an ambush by a group of hostile mecenaries!\n\nGet ready for battle",
        Officer(), 0, false, false);
}

Encounter::NodePtr ENC_Spy_Ambushed::BattleWon() {
    return PostBattle("All hostile has been fought off.");
}

Encounter::NodePtr ENC_Spy_Ambushed::BattleLost() {
    return PostBattle("That was close. At least we manage to get out in one piece.");
}

Encounter::NodePtr ENC_Spy_Ambushed::PostBattle(const std::string& battleResultText) {
    auto node = std::make_shared<ENode>(battleResultText, Officer(), 0, false, false);
    // Any value other than 1, 2 or 3 leaves the page with just the battle result, so later
    // ambushes add nothing to the story.
    const std::int32_t n = EncManager::GetSpyAmbush();
    if (n == 1) {
        node->AddText(
            "This attack highly unregular. It almost looks like they are anticipating us. We need "
            "to be more careful in the future.");
    } else if (n == 2) {
        node->AddText(
            "Given the recent streak of attack we ran into, I'd say something is wrong. we will "
            "need to find out who's behind this, if any.");
    } else if (n == 3) {
        // Looked up once and shared by the text and the callbacks, so they deal with the same crew
        // member. It may be null, which is why both branches below test it.
        const auto spy = KVCrewManager::GetSpy();
        const std::string intercepted =
            "I have intercept a transmission shortly before we were attacked.";
        // The weights add up to 2.5, so index 0 has a chance of 0.5 / 2.5, one in five. Indices 1
        // and 2 are treated alike.
        if (MainControl::GetOption(std::vector<float>{0.5f, 1.0f, 1.0f}) == 0) {
            // Not traced: the mole stays nameless, yet leaves the crew.
            node->AddText(intercepted + " Looks like there's a mole among our rank." +
                          "Unfortunately I havent been able to identify the culprit. We will get "
                          "him the next time if they dare to make the same move again");
            node->AddText("At leaset we can hope that this is the end of it.");
            // The removal waits for the callback, so the crew is still unchanged while this page
            // is being built.
            node->callback = [spy] {
                if (spy) KVCrewManager::RemoveCrew(spy);
                return NodePtr();
            };
        } else if (spy) {
            node->AddText(intercepted + "I have traced the source all the way back to " +
                          spy->name + ". We manage to detain him as he was trying to escape");
            node->callback = [this, spy] { return ConfrontSpy(spy); };
        } else {
            // Traced to nobody: the crew holds no spy to detain.
            node->AddText(intercepted);
        }
    }
    return node;
}

// The spy must not be null, because the icon is read below; PostBattle checks this before setting
// the callback. Removal comes first, so the choices settle just the credits and the closing page,
// not whether the spy stays. The shared pointer keeps the object alive for its portrait after it
// has left the crew.
Encounter::NodePtr ENC_Spy_Ambushed::ConfrontSpy(const std::shared_ptr<KVCrew>& spy) {
    KVCrewManager::RemoveCrew(spy);
    auto node = std::make_shared<ENode>(
        "Please, let me go. You can have the payment I was promised for this job, all of it. "
        "You will never see me again, I swear.",
        spy->icon, 0, false, false);
    // The spy is captured because the farewell page shows the same portrait; the other two endings
    // do not need it.
    node->AddChoice(EChoice("Let him go (get 150 credits)")).callback = [this, spy] {
        RscControl::GainCredits(150);
        return ReleaseSpy(spy);
    };
    node->AddChoice(EChoice("Send him to HQ for interrogation (get 50 credits)")).callback =
        [this] {
            RscControl::GainCredits(50);
            return SendSpyToHQ();
        };
    node->AddChoice(EChoice("Execute him")).callback = [this] { return ExecuteSpy(); };
    return node;
}

Encounter::NodePtr ENC_Spy_Ambushed::ReleaseSpy(const std::shared_ptr<KVCrew>& spy) {
    return std::make_shared<ENode>("A wise choice. I thank you!", spy ? spy->icon : nullptr, 0,
                                   false, false);
}

Encounter::NodePtr ENC_Spy_Ambushed::SendSpyToHQ() {
    return std::make_shared<ENode>(
        "We thank you for effort. We should be able to extract some useful intel from him.",
        PortraitDB::GetHQ(), 0, false, false);
}

Encounter::NodePtr ENC_Spy_Ambushed::ExecuteSpy() {
    return std::make_shared<ENode>("You executed the spy. This should be the end of it.", nullptr,
                                   0, false, false);
}

}  // namespace Korvane
