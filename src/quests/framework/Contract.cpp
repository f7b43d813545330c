/*
 * Carries a contract through launch, re-marking after a load and the delayed debrief. The steps
 * ask the virtual GetTargets, Remaining and ObjectivesMet, so a contract steers the flow by its
 * answers; with the defaults here it marks nothing and is not found finished. Launch and Verify
 * split the same way by target count and leave the marking of several places to PopulateSMObject.
 */
#include "quests/framework/Contract.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"

#include <memory>
#include <utility>

namespace Korvane {

Quest::SpritePtr Contract::GetIcon() {
    return PortraitDB::GetHQ();
}

std::string Contract::GetRewardDesp() {
    return "rewards: " + std::to_string(rewardCredit) + "credits";
}

// Only reward type -1 pays credits. With a base of 180 and four completed quests, the pay is 180
// plus three times the bonus modifier.
std::int32_t Contract::GetRewardCredits() {
    if (GetRewardType() != -1) return 0;
    return rewardCredit + Quest::GetRewardCredits();
}

Contract::Targets Contract::GetTargets() {
    return {};
}
void Contract::StartObjectives() {}
std::int32_t Contract::Remaining() {
    return 0;
}
bool Contract::ObjectivesMet() {
    return GetTargets().count > 1 && Remaining() < 1;
}
void Contract::StartCompletion() {}

// The objectives get their start values before GetTargets is asked, so an override may depend on
// them; the instance is set before the briefing can open.
void Contract::Launch() {
    SetInstance();
    SetCount(GetCount() + 1);
    StartObjectives();
    const Targets targets = GetTargets();
    if (targets.count == 1) {
        if (SMLocation* far = SMControl::GetFurtherestOrEquivalentLoc()) far->SetQuest(0, false);
    } else if (targets.count > 1) {
        // The far location is already chosen, so a count of 3 adds two others. The pool is copied
        // because PopulateSMObject removes the ids it hands out.
        std::vector<std::int32_t> chosen = {SMControl::GetFurtherestOrEquivalentLocIdx()};
        std::vector<std::int32_t> pool = targets.pool;
        PopulateSMObject(SMControl::GetLocationList(), chosen, pool, targets.count);
    }
    if (NodePtr briefing = GetInitNode()) EncManager::OnEncounter(std::move(briefing));
    PopulateEncounterList();
}

std::int32_t Contract::Verify(std::int32_t /*tgtValue*/) {
    // A save taken during the completion wait or the debrief resumes with the debrief, so the
    // contract can still end and later contracts be taken.
    if (ObjectivesMet()) {
        StartCompletion();
        return 0;
    }
    const Targets targets = GetTargets();
    if (targets.count == 1) {
        if (Quest::Verify(1) > 0)
            if (SMLocation* far = SMControl::GetFurtherestOrEquivalentLoc())
                far->SetQuest(0, false);
    } else if (targets.count > 1) {
        // With three places open and one still marked, two are missing. The chosen list starts
        // empty, so the far location gets no preference here.
        const std::int32_t missing = Quest::Verify(Remaining());
        if (missing > 0) {
            std::vector<std::int32_t> chosen;
            std::vector<std::int32_t> pool = targets.pool;
            PopulateSMObject(SMControl::GetLocationList(), chosen, pool, missing);
        }
    }
    return 0;
}

// The introduction page sets its flag and calls GetInitNode again; on that second pass this
// returns null, so the briefing can follow.
Quest::NodePtr Contract::IntroductionFirst(bool federation) {
    if (federation && !QuestManager::introToFederation) return GetFederationIntroNode();
    if (!federation && !QuestManager::introToAlliance) return GetAllianceIntroNode();
    return nullptr;
}

Quest::NodePtr Contract::CompleteOrOfferToJoin(bool federation) {
    if (QuestManager::HasJoinFaction()) {
        CompleteQuest(true);
        return nullptr;
    }
    // Both callbacks hold the contract weakly, so an answer that arrives after the contract is
    // gone does nothing.
    const std::weak_ptr<Quest> self = weak_from_this();
    QuestManager::Delagate done = [self](bool reward) {
        if (auto quest = self.lock()) quest->CompleteQuest(reward);
    };
    QuestManager::DelagateAlt cutscene = [self](std::int32_t csID) {
        if (auto quest = self.lock()) quest->SetCutscene(csID);
    };
    return federation ? QuestManager::RequestToJoinFederation(std::move(done), std::move(cutscene),
                                                              false, false)
                      : QuestManager::RequestToJoinAlliance(std::move(done), std::move(cutscene),
                                                            false, false);
}

std::string Contract::OneMoreThing() {
    return QuestManager::HasJoinFaction() ? "" : " Just one more thing.";
}

EChoice Contract::WaitChoice(std::int32_t encID) {
    EChoice choice("Wait");
    choice.callback = [encID]() -> NodePtr {
        Encounter* enc = QuestManager::GetEncFromQuest(encID);
        return enc ? enc->ResetQuestEnc() : nullptr;
    };
    return choice;
}

engine::Routine Contract::DebriefAfterASecond(std::shared_ptr<Quest> (*inPlay)(), std::int32_t id) {
    co_await engine::WaitRealSeconds{1.0};
    // Asked only after the wait, so the contract in play at that moment is debriefed; the shared
    // pointer keeps it alive while its page is built.
    const std::shared_ptr<Quest> quest = inPlay();
    if (!quest) {
        engine::Log::Warning("contract " + std::to_string(id) +
                             ": no object in play for the debrief");
        co_return;
    }
    // A debrief that completes the contract without a page opens nothing (and so does not
    // pause the clock).
    if (NodePtr debrief = quest->CompleteEnc(0)) EncManager::OnQuestEncounter(std::move(debrief));
}

}  // namespace Korvane
