/*
 * Supplies the default behaviour of a quest and the helpers that concrete quests build on. Most
 * virtual slots answer with something neutral, so a quest overrides only what it needs. The
 * working parts place encounter markers on sector locations, count them again after a load, and
 * lead from the last encounter to the closing page and on to QuestManager. Page callbacks hold the
 * quest weakly, which works only for quests owned by a shared pointer.
 */
#include "quests/framework/Quest.h"

#include "core/MainControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

// One list serves all quests, and GetNode uses an encounter's position in it as its id, so the
// order of the entries matters.
std::vector<std::shared_ptr<Encounter>> Quest::encounterList;

KORVANE_REGISTER_RESET(Quest) {
    Quest::encounterList.clear();
}

// ---- Base answers of the virtual slots -------------------------------------------------------

std::int32_t Quest::GetID() {
    return 0;
}
std::int32_t Quest::GetCount() {
    return 0;
}
void Quest::SetCount(std::int32_t /*val*/) {}
// Contract::GetRewardCredits pays credits only for this value; an override that returns anything
// else turns the credit pay into 0.
std::int32_t Quest::GetRewardType() {
    return -1;
}
Quest::SpritePtr Quest::GetIcon() {
    return nullptr;
}
std::string Quest::GetName() {
    return "";
}
std::string Quest::GetFaction() {
    return "Anonymous";
}
std::string Quest::GetRewardDesp() {
    return "";
}
std::string Quest::GetDesp() {
    return "";
}
std::string Quest::GetObjectiveDesp() {
    return "";
}

std::int32_t Quest::GetPlotID() {
    return plotID;
}
// An ID above 0 makes this a plot quest, whose completion also sets the quest stage; csID is kept
// until CompleteQuest passes it on.
void Quest::SetPlotID(std::int32_t ID, std::int32_t csID) {
    plotID = ID;
    cutSceneID = csID;
}
bool Quest::IsPlot() {
    return GetPlotID() > 0;
}
void Quest::SetUnlockPoint(std::int32_t val1, std::int32_t val2) {
    minUnlockPoint = val1;
    maxCutoffPoint = val2;
}

std::int32_t Quest::GetLocCountH() {
    return 5;
}
std::int32_t Quest::GetLocCountV() {
    return 2;
}
// Drawn afresh on each call, as are the three counts below, so a caller that needs the same number
// twice must keep it.
std::int32_t Quest::GetPOICount() {
    return RandRange(3, 6);
}
std::int32_t Quest::GetHostileCount() {
    return RandRange(1, 3);
}
std::int32_t Quest::GetCivilianCount() {
    return RandRange(4, 8);
}
std::int32_t Quest::GetDistressCount() {
    return RandRange(1, 3);
}

void Quest::Setup() {}
void Quest::SetInstance() {}
void Quest::Launch() {}
Quest::NodePtr Quest::GetInitNode() {
    return nullptr;
}
bool Quest::IsAvailable() {
    return true;
}
bool Quest::IsFactionQuest() {
    return false;
}

std::int32_t Quest::GetProgressCache1() {
    return 0;
}
std::int32_t Quest::GetProgressCache2() {
    return 0;
}
void Quest::SetProgressCache1(std::int32_t /*val*/) {}
void Quest::SetProgressCache2(std::int32_t /*val*/) {}

Quest::NodePtr Quest::BattleCallback(std::int32_t /*callbackID*/) {
    return nullptr;
}

// Replaces the shared list with an empty one, so encounters of an earlier quest cannot be reached
// through GetNode.
void Quest::PopulateEncounterList() {
    encounterList = {};
}

void Quest::LaunchFloatingEnc(std::int32_t /*nodeID*/) {}

Quest::NodePtr Quest::TimeOut(std::int32_t /*callbackID*/) {
    return nullptr;
}

// The bonus starts with the second completed quest: counts of 0 and 1 give nothing, a count of 4
// gives three times the modifier.
std::int32_t Quest::GetRewardCredits() {
    return contractRewardModifier * std::max(0, QuestManager::GetCompletedQuestCount() - 1);
}
std::int32_t Quest::GetRewardCreditsEX() {
    return 0;
}
void Quest::CacheReward() {}

// ---- Markers on the sector -------------------------------------------------------------------

void Quest::PopulateSMObject(const std::vector<engine::Ref<SMLocation>>& smObjList,
                             std::vector<std::int32_t>& tgtObjIdxList,
                             std::vector<std::int32_t>& encIdxList, std::int32_t objectiveCount) {
    if (smObjList.empty()) return;
    const auto count = static_cast<std::int32_t>(smObjList.size());
    // Turns an index outside the list into null, so a bad target index is skipped instead of read
    // out of bounds.
    auto at = [&](std::int32_t idx) -> SMLocation* {
        return idx >= 0 && idx < count ? smObjList[static_cast<std::size_t>(idx)].Get() : nullptr;
    };

    // One target already chosen for a one-target quest: it only needs its marker.
    if (objectiveCount == 1 && tgtObjIdxList.size() == 1) {
        // The id drawn here stays in encIdxList, unlike in the loop at the end, which removes each
        // one it hands out.
        SMLocation* loc = at(tgtObjIdxList[0]);
        if (loc && !encIdxList.empty())
            loc->SetQuest(encIdxList[static_cast<std::size_t>(
                              GetOption(static_cast<std::int32_t>(encIdxList.size())))],
                          false);
        return;
    }

    // Further targets come from the locations neither chosen nor marked yet; a sector with too
    // few of them gets as many targets as it can hold.
    while (static_cast<std::int32_t>(tgtObjIdxList.size()) < objectiveCount) {
        // Rebuilt on every pass because the index picked last must drop out. HasQuest alone would
        // not exclude it, as chosen places get their markers only after this loop. With ten
        // locations, two marked and another one chosen, seven are free.
        std::vector<std::int32_t> free;
        for (std::int32_t i = 0; i < count; ++i) {
            const SMLocation* loc = at(i);
            if (!loc || loc->HasQuest()) continue;
            if (std::find(tgtObjIdxList.begin(), tgtObjIdxList.end(), i) != tgtObjIdxList.end())
                continue;
            free.push_back(i);
        }
        // Without this break the loop would not end, since nothing more could be added to reach
        // objectiveCount.
        if (free.empty()) {
            engine::Log::Warning("PopulateSMObject: no unmarked location left for " +
                                 std::to_string(objectiveCount - tgtObjIdxList.size()) +
                                 " more target(s)");
            break;
        }
        tgtObjIdxList.push_back(
            free[static_cast<std::size_t>(GetOption(static_cast<std::int32_t>(free.size())))]);
    }

    // Every target takes one id, so no id is handed out twice.
    for (const std::int32_t tgt : tgtObjIdxList) {
        if (encIdxList.empty()) {
            engine::Log::Warning("PopulateSMObject: no quest encounter id left for location " +
                                 std::to_string(tgt));
            break;
        }
        const auto pos =
            static_cast<std::size_t>(GetOption(static_cast<std::int32_t>(encIdxList.size())));
        if (SMLocation* loc = at(tgt)) loc->SetQuest(encIdxList[pos], false);
        // From ids 1, 2 and 3, position 1 hands out 2 and leaves 1 and 3. The id is used up even
        // when the target index had no location.
        encIdxList.erase(encIdxList.begin() + static_cast<std::ptrdiff_t>(pos));
    }
}

// Returns how many markers are lacking, without placing any. Markers count whatever their id: a
// target of 3 with one marked gives 2, a target of 2 with four marked gives 0.
std::int32_t Quest::Verify(std::int32_t tgtValue) {
    const SMControl::LocationList locations = SMControl::GetLocationList();
    std::int32_t marked = 0;
    for (const auto& loc : locations)
        if (loc && loc->HasQuest()) ++marked;
    engine::Log::Info("Verify quest, available object:" + std::to_string(marked) +
                      "     objective remains:" + std::to_string(tgtValue));
    return std::max(tgtValue - marked, 0);
}

// Picks at random among up to three nearest locations, so the start varies; index 0 is the
// fallback when none are found.
std::int32_t Quest::GetPlayerStartingLocID() {
    const std::vector<std::int32_t> nearest = SMControl::GetNearestLocationsIdx(3);
    if (nearest.empty()) return 0;
    return nearest[static_cast<std::size_t>(GetOption(static_cast<std::int32_t>(nearest.size())))];
}

// ---- Completion ------------------------------------------------------------------------------

Quest::NodePtr Quest::CompleteEnc(std::int32_t /*nodeID*/) {
    // With encRemain at 2, the first call lowers it to 1 and returns no page; the second reaches 0
    // and returns the closing page. A quest that starts at 0 gets that page on the first call.
    encRemain -= 1;
    if (encRemain > 0) return nullptr;
    NodePtr node = ENode::QN("Contract completed");
    // The quest completes when the page is left. If it no longer exists by then, the callback does
    // nothing.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

// ContractClass sets its completed flag and then calls this. Here the plot stage is set first,
// whether or not the quest succeeded, and QuestManager then gets the result with the stored
// cutscene.
void Quest::CompleteQuest(bool success) {
    engine::Log::Info(std::string("Quest completed   ") + (success ? "True" : "False") + "   " +
                      std::to_string(GetRewardCredits()));
    if (IsPlot()) QuestManager::SetQuestStage(GetPlotID());
    QuestManager::OnQuestCompleted(success, cutSceneID);
}

// Completes through QuestManager and captures no quest, so the choice does not depend on the
// object that made it.
EChoice Quest::GetCompleteQuestChoice() {
    EChoice choice(Korvane_UI::UIText::TextToColor1("<I>- CONTINUE -</I>"));
    choice.callback = []() -> NodePtr {
        QuestManager::CompleteQuest(true);
        return nullptr;
    };
    return choice;
}

// ---- Pages and helpers -----------------------------------------------------------------------

Quest::NodePtr Quest::GetNode(std::int32_t encID) {
    // Both an id out of range and an empty slot are logged and give no page; a negative id must be
    // caught before the cast to an unsigned index.
    if (encID < 0 || encID >= static_cast<std::int32_t>(encounterList.size()) ||
        !encounterList[static_cast<std::size_t>(encID)]) {
        engine::Log::Warning("error: " + std::to_string(encID));
        return nullptr;
    }
    return encounterList[static_cast<std::size_t>(encID)]->GetFirstNode("0");
}

// The flag must be set before GetInitNode runs: a briefing that asks IntroductionFirst would
// otherwise get this same introduction again.
Quest::NodePtr Quest::GetFederationIntroNode() {
    NodePtr node = ENode::QN(QuestManager::GetFederationIntroText(""), PortraitDB::GetFederation());
    node->callback = [self = weak_from_this()]() -> NodePtr {
        QuestManager::introToFederation = true;
        auto quest = self.lock();
        return quest ? quest->GetInitNode() : nullptr;
    };
    return node;
}

// Works like the Federation's page but with its own flag, so each side introduces itself
// separately.
Quest::NodePtr Quest::GetAllianceIntroNode() {
    NodePtr node = ENode::QN(QuestManager::GetAllianceIntroText(""), PortraitDB::GetAlliance());
    node->callback = [self = weak_from_this()]() -> NodePtr {
        QuestManager::introToAlliance = true;
        engine::Log::Info(std::string("________________introToAlliance   ") +
                          (QuestManager::introToAlliance ? "True" : "False"));
        auto quest = self.lock();
        return quest ? quest->GetInitNode() : nullptr;
    };
    return node;
}

// The argument is the chance of true: 0.25 holds for draws below a quarter, and a draw of exactly
// 0.25 is false.
bool Quest::RandValue(float value) {
    return engine::Random::Value() < value;
}
std::int32_t Quest::RandRange(std::int32_t value1, std::int32_t value2) {
    return engine::Random::Range(value1, value2);
}
float Quest::RandRange(float value1, float value2) {
    return engine::Random::Range(value1, value2);
}
// The result is used as an index, which relies on Range leaving out its upper bound: a count of 3
// must give 0, 1 or 2. Callers check for an empty list first, as a count of 0 has no valid index.
std::int32_t Quest::GetOption(std::int32_t count) {
    return engine::Random::Range(0, count);
}

std::string Quest::Sponsor() {
    return MainControl::GetSponsorName();
}
// A company without a side is treated like one of the Alliance: this gives Alliance, GetFac2Name
// gives Federation, and GetBattleFac makes the Federation the opponent. The four helpers test the
// same condition and must stay in step.
std::string Quest::GetFac1Name() {
    return QuestManager::HasJoinFederation() ? "Federation" : "Alliance";
}
std::string Quest::GetFac2Name() {
    return QuestManager::HasJoinFederation() ? "Alliance" : "Federation";
}
Quest::SpritePtr Quest::GetFacPortrait() {
    return QuestManager::HasJoinFederation() ? PortraitDB::GetFederation()
                                             : PortraitDB::GetAlliance();
}
_Fac Quest::GetBattleFac() {
    return QuestManager::HasJoinFederation() ? _Fac::Alliance : _Fac::Federation;
}

}  // namespace Korvane
