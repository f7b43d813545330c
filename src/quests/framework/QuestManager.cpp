/*
 * Runs the contract side of a campaign: it builds the quest registry, offers contracts over game
 * time, and tracks which quest is active and which are done. Completion is the hub:
 * OnQuestCompleted appends to completedQuest, and the length of that list then decides the next
 * offers, the invitation to join a side and the revelation. The state is static and shared, and
 * waits run as routines during which it can change. Init has to fill questList before an active
 * quest can be reached. Dialogs are chains of ENode pages whose callbacks return the next page, or
 * null to end.
 */
#include "quests/framework/QuestManager.h"

#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_JoinFaction.h"
#include "encounters/ENC_NewCrew_Faction.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "encounters/PortraitDB.h"
#include "presentation/ScreenState.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_Assasination.h"
#include "quests/contracts/Quest_BountyHunting.h"
#include "quests/contracts/Quest_CollectDeadDrop.h"
#include "quests/contracts/Quest_CorporateHeist.h"
#include "quests/contracts/Quest_CounterRecon.h"
#include "quests/contracts/Quest_DefendAllianceColony.h"
#include "quests/contracts/Quest_DeserterHunt.h"
#include "quests/contracts/Quest_DestroyAllianceBase.h"
#include "quests/contracts/Quest_ExtractAgent.h"
#include "quests/contracts/Quest_KidnappedCEO.h"
#include "quests/contracts/Quest_MightIsRight.h"
#include "quests/contracts/Quest_POISweep.h"
#include "quests/contracts/Quest_PayBack.h"
#include "quests/contracts/Quest_PirateHunt.h"
#include "quests/contracts/Quest_PrisonBreak.h"
#include "quests/contracts/Quest_RaidingFederation.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/contracts/Quest_WeaponRecovery.h"
#include "quests/framework/Quest.h"
#include "quests/plot/Quest_Plot_Final.h"
#include "quests/plot/Quest_Plot_FollowUp.h"
#include "quests/plot/Quest_Plot_Intro.h"
#include "quests/plot/Quest_Plot_Warheads.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"
#include "save/KVSave.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace Korvane {

// Set by the callback of the introduction page. Until then a request to join that side returns the
// introduction instead of the offer, so the first contact cannot skip it.
bool QuestManager::introToFederation = false;
bool QuestManager::introToAlliance = false;
bool QuestManager::enableJump = false;
bool QuestManager::questCompleted = false;
// Position of the active quest in questList. It keeps its value after completion, so
// questCompleted must be read as well to know whether that quest is still being played.
std::int32_t QuestManager::questIndex = 0;
std::int32_t QuestManager::questStage = 0;
std::vector<std::shared_ptr<Quest>> QuestManager::questList;
// Registry indices on offer now. GenerateNextQuest empties the list when a cycle starts, and
// StartNewQuest takes out the accepted index.
std::vector<std::int32_t> QuestManager::availableQuest;
// Registry indices in order of completion. The length drives the campaign: it picks the offer
// limit, places the plot steps and is compared with the offer windows, so an extra or missing
// entry shifts all of them.
std::vector<std::int32_t> QuestManager::completedQuest;
// -1 for no side, 0 for the Federation, 1 for the Alliance. HasJoinFaction relies on none being
// the negative value.
std::int32_t QuestManager::playerSide = -1;
// Run flag of the offer cycle. StartNewQuest clears it, and GenerateNextQuest tests it between
// waited hours, so clearing it ends the cycle without touching the routine itself.
bool QuestManager::generatingQuest = false;
// Index into Quest::encounterList of an encounter waiting for LaunchFloatingEnc. A negative value
// means none is waiting.
std::int32_t QuestManager::floatingEncID = -1;
// Game hours left before the active quest times out. Anything below 1 is idle, so the 0 of a reset
// and the -1 of ClearQuestTimer behave alike.
std::int32_t QuestManager::questTimer = 0;
std::int32_t QuestManager::timerCallbackID = 0;
bool QuestManager::firstTradeContract = true;
// Working text shared by the join and revelation pages. Each builder has to assign or clear it
// before appending, or the words of the previous page would lead the new one.
std::string QuestManager::text;
std::int32_t QuestManager::federationContractCompleted = 0;
bool QuestManager::requestToJoinFederation = false;
std::int32_t QuestManager::allianceContractCompleted = 0;
bool QuestManager::requestToJoinAlliance = false;
bool QuestManager::passRevelation = false;
bool QuestManager::sideWithRidora = false;

namespace {

// The offer cycle now running, so that a new one replaces it rather than running beside it.
engine::RoutineHandle offerCycle;

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// Tests against the real length of questList rather than registrySize, so it is false for any
// index while the list is empty, as before Init or after a reset.
bool InRegistry(std::int32_t idx) {
    return idx >= 0 && idx < static_cast<std::int32_t>(QuestManager::questList.size());
}

}  // namespace

engine::Event<> QuestManager::onContractOfferedE;
engine::Event<std::int32_t> QuestManager::onCutsceneE;
engine::Event<std::int32_t> QuestManager::onCutsceneQueueE;
engine::Event<std::shared_ptr<Quest>, bool> QuestManager::onContractEndE;
engine::Event<> QuestManager::onEndCreditE;
engine::Event<float> QuestManager::onFirstTutorialE;

// Returns the statics to the values of their definitions above and drops the event subscribers. A
// static added to the class needs a line here too, or its value survives the reset.
KORVANE_REGISTER_RESET(QuestManager) {
    QuestManager::onContractOfferedE.Clear();
    QuestManager::onCutsceneE.Clear();
    QuestManager::onCutsceneQueueE.Clear();
    QuestManager::onContractEndE.Clear();
    QuestManager::onEndCreditE.Clear();
    QuestManager::onFirstTutorialE.Clear();
    QuestManager::introToFederation = false;
    QuestManager::introToAlliance = false;
    QuestManager::enableJump = false;
    QuestManager::questCompleted = false;
    QuestManager::questIndex = 0;
    QuestManager::questStage = 0;
    QuestManager::questList.clear();
    QuestManager::availableQuest.clear();
    QuestManager::completedQuest.clear();
    QuestManager::playerSide = -1;
    QuestManager::generatingQuest = false;
    QuestManager::floatingEncID = -1;
    QuestManager::questTimer = 0;
    QuestManager::timerCallbackID = 0;
    QuestManager::firstTradeContract = true;
    QuestManager::text.clear();
    QuestManager::federationContractCompleted = 0;
    QuestManager::requestToJoinFederation = false;
    QuestManager::allianceContractCompleted = 0;
    QuestManager::requestToJoinAlliance = false;
    QuestManager::passRevelation = false;
    QuestManager::sideWithRidora = false;
    offerCycle = {};
}

// ---- Registry and new game -------------------------------------------------------------------

void QuestManager::Init(bool newGame) {
    // Rebuilds the registry. The order is objects, then windows and plot places, then cleared
    // counts, then Setup, so that each quest's Setup already finds its place and count settled.
    // With newGame false, the joined side and the counts are left as they are.
    enableJump = false;
    questIndex = 0;
    availableQuest = {};
    // Built in registry order; each quest class states its index as its id.
    questList = {
        std::make_shared<Quest_Plot_Intro>(),
        std::make_shared<Quest_SearchNDestroy>(),
        std::make_shared<Quest_ReclaimFacility>(),
        std::make_shared<Quest_KidnappedCEO>(),
        std::make_shared<Quest_WeaponRecovery>(),
        std::make_shared<Quest_POISweep>(),
        std::make_shared<Quest_BountyHunting>(),
        std::make_shared<Quest_PrisonBreak>(),
        std::make_shared<Quest_RaidingFederation>(),
        std::make_shared<Quest_DefendAllianceColony>(),
        std::make_shared<Quest_CorporateHeist>(),
        std::make_shared<Quest_MightIsRight>(),
        std::make_shared<Quest_PirateHunt>(),
        std::make_shared<Quest_PayBack>(),
        std::make_shared<Quest_Plot_Warheads>(),
        std::make_shared<Quest_Plot_Warheads_Syn>(),
        std::make_shared<Quest_CollectDeadDrop>(),
        std::make_shared<Quest_ExtractAgent>(),
        std::make_shared<Quest_DeserterHunt>(),
        std::make_shared<Quest_CounterRecon>(),
        std::make_shared<Quest_DestroyAllianceBase>(),
        std::make_shared<Quest_Assasination>(),
        std::make_shared<Quest_Plot_FollowUp>(),
        std::make_shared<Quest_Plot_Final>(),
    };
    // Position and id have to agree because GetNextAvailableQuest returns GetID() while GetQuest
    // uses that number as a position. If two entries were swapped, an offer made for one would
    // open the other. A mismatch is logged and the build goes on.
    for (std::size_t i = 0; i < questList.size(); ++i)
        if (questList[i]->GetID() != static_cast<std::int32_t>(i))
            engine::Log::Error("quest registry: " + questList[i]->GetName() + " has id " +
                               std::to_string(questList[i]->GetID()) + " but stands at " +
                               std::to_string(i));
    // Offer windows by completed-quest count; the plot steps are placed, never drawn.
    struct Window {
        // Both ends are inclusive, but counts 4, 6 and 8 belong to plot steps, which are returned
        // before any window is looked at. So {1, 4} is drawn at 1, 2 and 3 completed, and {5, 99}
        // at 5 and 7, since the offer limit is 0 from 9 on.
        std::int32_t idx, min, max;
    };
    const Window windows[] = {
        {Quest_SearchNDestroy::ID, 1, 4},
        {Quest_ReclaimFacility::ID, 1, 99},
        {Quest_KidnappedCEO::ID, 1, 99},
        {Quest_WeaponRecovery::ID, 1, 4},
        {Quest_POISweep::ID, 2, 99},
        {Quest_BountyHunting::ID, 2, 99},
        {Quest_PrisonBreak::ID, 2, 99},
        {Quest_RaidingFederation::ID, 2, 99},
        {Quest_DefendAllianceColony::ID, 3, 99},
        {Quest_CorporateHeist::ID, 3, 99},
        {Quest_MightIsRight::ID, 3, 99},
        {Quest_PirateHunt::ID, 3, 99},
        {Quest_PayBack::ID, 3, 99},
        {Quest_CollectDeadDrop::ID, 5, 99},
        {Quest_ExtractAgent::ID, 5, 99},
        {Quest_DeserterHunt::ID, 5, 99},
        {Quest_CounterRecon::ID, 5, 99},
        {Quest_DestroyAllianceBase::ID, 5, 99},
        {Quest_Assasination::ID, 5, 99},
    };
    // The checked at() throws on an id beyond the list, so a wrong id stops here during setup
    // instead of reading outside the vector.
    const auto at = [](std::int32_t id) { return questList.at(static_cast<std::size_t>(id)); };
    for (const Window& w : windows) at(w.idx)->SetUnlockPoint(w.min, w.max);
    // The first argument is the plot step, and -1 means no cutscene at completion. The two
    // Warheads quests share step 2 because they are alternatives: GetNextAvailableQuest offers one
    // or the other by whether a side is joined.
    at(Quest_Plot_Intro::ID)->SetPlotID(1, -1);
    at(Quest_Plot_Warheads::ID)->SetPlotID(2, -1);
    at(Quest_Plot_Warheads_Syn::ID)->SetPlotID(2, -1);
    at(Quest_Plot_FollowUp::ID)->SetPlotID(3, -1);
    at(Quest_Plot_Final::ID)->SetPlotID(4, -1);

    // Counts are kept per class, not per object, so the fresh objects would still report the
    // counts of the last campaign, and contracts offered then would be passed over in this one.
    if (newGame) {
        playerSide = -1;
        for (const auto& q : questList) q->SetCount(0);
    }
    for (const auto& q : questList) q->Setup();
}

void QuestManager::NewGame() {
    // Clears what a campaign gathers and starts registry entry 0, the plot introduction. The
    // joined side and the offer counts are not touched here; Init(true) resets those.
    completedQuest = {};
    firstTradeContract = true;
    introToFederation = false;
    introToAlliance = false;
    requestToJoinFederation = false;
    requestToJoinAlliance = false;
    passRevelation = false;
    sideWithRidora = false;
    federationContractCompleted = 0;
    allianceContractCompleted = 0;
    StartNewQuest(0);
}

// ---- Accessors -------------------------------------------------------------------------------

std::int32_t QuestManager::GetCompletedQuestCount() {
    return static_cast<std::int32_t>(completedQuest.size());
}

std::vector<std::int32_t>& QuestManager::GetCompletedQuest() {
    return completedQuest;
}

void QuestManager::SetCompletedQuest(const std::vector<std::int32_t>& list) {
    completedQuest = list;
}

std::vector<std::int32_t>& QuestManager::GetAvailableQuest() {
    return availableQuest;
}

std::int32_t QuestManager::GetAvailableQuestCount() {
    return static_cast<std::int32_t>(availableQuest.size());
}

void QuestManager::AddAvailableQuest(std::int32_t idx) {
    // Offers come back from save files too: an index the registry does not hold is dropped.
    if (idx < 0 || idx >= registrySize) {
        engine::Log::Warning("AddAvailableQuest: no quest " + std::to_string(idx) +
                             " in the registry; the offer is dropped");
        return;
    }
    // An index is listed once. Restoring 5, 7, 5 gives 5, 7, and the count compared with the offer
    // limit is not inflated by the repeat.
    if (std::find(availableQuest.begin(), availableQuest.end(), idx) != availableQuest.end())
        return;
    availableQuest.push_back(idx);
}

void QuestManager::AddAvailableQuestXXX(std::int32_t idx) {
    availableQuest.push_back(idx);
}

void QuestManager::ClearAvailableQuest(std::int32_t /*idx*/) {
    availableQuest = {};
}

// Null for an index outside the registry, including while questList is empty. The methods below
// that go through GetActiveQuest test for this and then do nothing or return a default.
std::shared_ptr<Quest> QuestManager::GetQuest(std::int32_t idx) {
    return InRegistry(idx) ? questList[static_cast<std::size_t>(idx)] : nullptr;
}

std::int32_t QuestManager::GetQuestIndex() {
    return questIndex;
}

void QuestManager::SetQuestIndex(std::int32_t value) {
    if (value < 0) return;
    // Both tests have a use: registrySize bounds the number, while InRegistry also catches a list
    // that is not built yet, when there would be no object to call SetInstance on. A negative
    // value is ignored without a message.
    if (value >= registrySize || !InRegistry(value)) {
        engine::Log::Warning("SetQuestIndex: no quest " + std::to_string(value) +
                             " in the registry; the active quest stays " +
                             std::to_string(questIndex));
        return;
    }
    questIndex = value;
    questList[static_cast<std::size_t>(value)]->SetInstance();
}

// Returns 0 when there is no active quest, which a caller cannot tell from a stored progress of 0.
std::int32_t QuestManager::GetQuestProgressCached1() {
    const auto q = GetActiveQuest();
    return q ? q->GetProgressCache1() : 0;
}

std::int32_t QuestManager::GetQuestProgressCached2() {
    const auto q = GetActiveQuest();
    return q ? q->GetProgressCache2() : 0;
}

void QuestManager::SetQuestProgressCached1(std::int32_t value) {
    if (const auto q = GetActiveQuest()) q->SetProgressCache1(value);
}

void QuestManager::SetQuestProgressCached2(std::int32_t value) {
    if (const auto q = GetActiveQuest()) q->SetProgressCache2(value);
}

std::vector<std::int32_t> QuestManager::GetQuestCounts() {
    std::vector<std::int32_t> counts;
    for (const auto& q : questList) counts.push_back(q->GetCount());
    return counts;
}

// Pairs counts with quests by registry position, so the list must come from the same registry
// order. Missing entries leave their quests unchanged and surplus ones are ignored. With 24
// quests, {1, -2} sets quest 0 to 1 and quest 1 to 0, and the other 22 keep their counts.
void QuestManager::SetQuestCounts(const std::vector<std::int32_t>& counts) {
    if (counts.size() != questList.size())
        engine::Log::Warning("saved quest counts: " + std::to_string(counts.size()) + " for " +
                             std::to_string(questList.size()) + " quests");
    for (std::size_t i = 0; i < questList.size() && i < counts.size(); ++i)
        questList[i]->SetCount(std::max(0, counts[i]));
}

std::int32_t QuestManager::GetJoinedFaction() {
    return playerSide;
}

void QuestManager::JoinFaction(std::int32_t val) {
    // A side from a damaged save that names neither power counts as none.
    if (val < -1 || val > 1) {
        engine::Log::Warning("JoinFaction: no side " + std::to_string(val) + "; none joined");
        val = -1;
    }
    playerSide = val;
}

bool QuestManager::HasJoinFaction() {
    return playerSide >= 0;
}

bool QuestManager::HasJoinFederation() {
    return playerSide == 0;
}

bool QuestManager::HasJoinAlliance() {
    return playerSide == 1;
}

std::int32_t QuestManager::GetQuestStage() {
    return questStage;
}

void QuestManager::SetQuestStage(std::int32_t value) {
    questStage = value;
}

std::int32_t QuestManager::GetFloatingEncID() {
    return floatingEncID;
}

void QuestManager::SetFloatingEncID(std::int32_t ID) {
    floatingEncID = ID;
}

std::int32_t QuestManager::GetQuestTimer() {
    return questTimer;
}

// The value is in game hours. callbackID is not interpreted here; NewHour hands it back to the
// active quest's TimeOut, so one quest can tell several deadlines apart. A value below 1 starts no
// countdown.
void QuestManager::SetQuestTimer(std::int32_t value, std::int32_t callbackID) {
    questTimer = value;
    timerCallbackID = callbackID;
}

void QuestManager::ClearQuestTimer() {
    questTimer = -1;
    timerCallbackID = 0;
}

void QuestManager::AddCompletedQuest(std::int32_t /*idx*/) {}

// ---- Offers ----------------------------------------------------------------------------------

std::int32_t QuestManager::GetAvailableQuestLimit() {
    // Indexed by completed quests. The single offers at 4, 6 and 8 match the plot steps, which are
    // then offered alone. Three completed allow three offers; nine or more run past the table and
    // give 0, so the offer loop does not start.
    static constexpr std::int32_t limits[] = {2, 2, 2, 3, 1, 3, 1, 3, 1};
    const std::int32_t n = GetCompletedQuestCount();
    if (n < 0 || n >= static_cast<std::int32_t>(std::size(limits))) return 0;
    return limits[n];
}

// Picks the next offer and returns its registry index, or -1 when nothing fits. Plot steps at 4, 6
// and 8 completed come first and are returned without looking at counts or windows. Otherwise one
// quest is drawn at random among those that pass the filters. The call has a side effect: the
// drawn quest's count is set.
std::int32_t QuestManager::GetNextAvailableQuest() {
    const std::int32_t n = GetCompletedQuestCount();
    // The side is read when the offer is drawn, hours after the fourth completion, so signing up
    // during that wait still changes which variant is offered.
    if (n == 4) return HasJoinFaction() ? Quest_Plot_Warheads::ID : Quest_Plot_Warheads_Syn::ID;
    if (n == 6) return Quest_Plot_FollowUp::ID;
    if (n == 8) return Quest_Plot_Final::ID;

    std::vector<std::shared_ptr<Quest>> candidates;
    for (std::size_t i = 0; i < questList.size(); ++i) {
        const auto& q = questList[i];
        const char* reason = nullptr;
        // The first failing test gives the logged reason, and IsAvailable is asked last, only of
        // quests that pass the others. At 3 completed, the window {1, 4} passes both count tests,
        // while {5, 99} fails because 5 > 3.
        if (q->IsPlot())
            reason = " - is plot";
        else if (q->GetCount() >= 1)
            reason = " - count>0";
        else if (q->minUnlockPoint > n)
            reason = " - not yet unlocked";
        else if (q->maxCutoffPoint < n)
            reason = " - pass cutoff point";
        else if (!q->IsAvailable())
            reason = " - is not available";
        if (reason) {
            engine::Log::Info(std::to_string(i) + " " + q->GetName() + reason);
            continue;
        }
        candidates.push_back(q);
    }
    if (candidates.empty()) {
        engine::Log::Warning("GetNextAvailableQuest: no contract can be offered at " +
                             std::to_string(n) + " completed");
        return -1;
    }
    // The upper end of the integer range is excluded: three candidates give 0, 1 or 2. The empty
    // case has to return earlier, as there would be no valid index to draw.
    const auto& pick = candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
    // Marked when offered, not when accepted, so the next draw of the same cycle cannot pick it
    // again. An offer that lapses keeps its mark too and is passed over for as long as the count
    // stays at 1.
    pick->SetCount(1);
    return pick->GetID();
}

// Starts a fresh offer cycle. The old one is stopped first because the new one sets
// generatingQuest to true again: an old cycle still waiting would carry on, add offers of its own,
// and clear the shared flag when it finished.
void QuestManager::GenerateQuest() {
    engine::Log::Info("GenerateQuest");
    offerCycle.Stop();
    offerCycle = MainControl::RunRoutine(GenerateNextQuest());
}

// One offer cycle: wait some hours, draw a quest, list it, and repeat. It ends when the limit is
// reached, when nothing can be drawn, or when a contract is accepted and StartNewQuest clears
// generatingQuest.
engine::Routine QuestManager::GenerateNextQuest() {
    engine::Log::Info("GenerateNextQuest");
    generatingQuest = true;
    // Offers of an earlier cycle that were not taken go.
    availableQuest = {};
    engine::Log::Warning(
        "GenerateNextQuest    avai quest count: " + std::to_string(GetAvailableQuestCount()) +
        " avai quest limit: " + std::to_string(GetAvailableQuestLimit()) + "   " +
        std::to_string(GetCompletedQuestCount()) + "   " + Flag(enableJump));

    while (generatingQuest && GetAvailableQuestCount() < GetAvailableQuestLimit()) {
        const std::int32_t offers = GetAvailableQuestCount();
        // Integer ranges leave out their upper end, so the first offer takes 2 to 3 hours, the
        // second 4 to 7 and the third 6 to 11. With a limit of three, the list is full after 12 to
        // 21 game hours.
        const std::int32_t hours = offers == 1   ? engine::Random::Range(4, 8)
                                   : offers == 2 ? engine::Random::Range(6, 12)
                                                 : engine::Random::Range(2, 4);
        // One game hour at a time, so that only running clock time counts and an accepted
        // contract stops the cycle within the hour.
        for (std::int32_t h = 0; h < hours && generatingQuest; ++h) {
            const engine::RoutineHandle hour =
                MainControl::RunRoutine(TimeControl::WaitForHours(1));
            co_await hour;
        }
        // The hour loop ends either because the time is up or because a contract was accepted, and
        // only the flag tells which. Without this test one more offer would appear just after an
        // acceptance.
        if (!generatingQuest) break;
        const std::int32_t next = GetNextAvailableQuest();
        // With no candidate the cycle ends rather than retrying each few hours. The next one
        // starts from a completed quest or a call to GenerateQuest.
        if (next < 0) break;
        MainControl::DisplayMessage("New Contract available!",
                                    glm::vec4(1.0f, 0.78431374f, 0.39215687f, 1.0f));
        // Listed before the event is raised, so that a listener reading the available quests
        // already finds the new offer.
        AddAvailableQuest(next);
        onContractOfferedE.Raise();
    }

    engine::Log::Warning(std::to_string(GetAvailableQuestCount()) + "   " +
                         std::to_string(GetAvailableQuestLimit()) + "   " +
                         std::to_string(questIndex) + "    break");
    co_await engine::NextFrame{};
    generatingQuest = false;
}

// ---- Hourly step and floating encounter -------------------------------------------------------

void QuestManager::NewHour() {
    // Each call counts as one game hour. A timer of 2 drops to 1 on the first call and to 0 on the
    // second, which asks the quest for its time-out page. Later calls return here, so one
    // countdown times out once.
    if (questTimer < 1) return;
    questTimer -= 1;
    if (questTimer >= 1) return;
    engine::Log::Info("Quest time out");
    const auto q = GetActiveQuest();
    // A quest without a time-out page opens nothing, and the clock keeps running.
    if (auto node = q ? q->TimeOut(timerCallbackID) : nullptr)
        EncManager::OnQuestEncounter(std::move(node));
}

// The text starts with a line break so it can be appended to a description, and it is empty when
// no countdown runs.
std::string QuestManager::GetTimerDesp() {
    if (questTimer < 1) return "";
    return "\ntime remained: " + std::to_string(questTimer) + " hours";
}

// Returns true only when a page was opened. About half of the calls leave the waiting encounter in
// place, so it comes up at some later call instead of at a predictable moment.
bool QuestManager::LaunchFloatingEnc() {
    if (floatingEncID < 0) return false;
    if (engine::Random::Value() < 0.5f) return false;
    auto node = Quest::GetNode(floatingEncID);
    const std::int32_t id = floatingEncID;
    // Cleared before the page is checked and opened. An id without a page is dropped instead of
    // being tried on each later call, and an id set while the page opens is not wiped.
    floatingEncID = -1;
    if (!node) return false;
    EncManager::SetCurrentEncID(id);
    EncManager::OnQuestEncounter(std::move(node));
    return true;
}

// ---- The active quest ------------------------------------------------------------------------

void QuestManager::StartNewQuest(std::int32_t idx) {
    if (idx < 0 || idx >= registrySize) {
        engine::Log::Warning("StartNewQuest: no quest " + std::to_string(idx) +
                             " in the registry; nothing starts");
        return;
    }
    // NewHour asks whichever quest is active when time runs out, so a countdown left over from the
    // previous quest would reach the new one with a callback id it never set.
    ClearQuestTimer();
    enableJump = false;
    availableQuest.erase(std::remove(availableQuest.begin(), availableQuest.end(), idx),
                         availableQuest.end());
    questIndex = idx;
    // Reopens the guard in OnQuestCompleted; while it is true, a completion is ignored and
    // VerifyQuest skips the quest's own check.
    questCompleted = false;
    // A running offer cycle sees this at its next hour and stops.
    generatingQuest = false;
    engine::Log::Info("________________StartNewQuest");
}

std::shared_ptr<Quest> QuestManager::GetActiveQuest() {
    return GetQuest(questIndex);
}

std::int32_t QuestManager::GetActiveQuestID() {
    const auto q = GetActiveQuest();
    return q ? q->GetID() : -1;
}

// Stray markers go first, so the quest's own check does not meet locations that point past its
// encounters. A quest that is already completed is not checked.
void QuestManager::VerifyQuest() {
    DropStrayMarkers();
    if (!InRegistry(questIndex) || questCompleted) return;
    questList[static_cast<std::size_t>(questIndex)]->Verify(0);
}

// A marker's id is a position in Quest::encounterList. With three encounters, ids 0 to 2 stay and
// 3 is dropped. With an empty list each marked object loses its marker, so the list has to be
// filled before this runs.
void QuestManager::DropStrayMarkers() {
    const auto known = static_cast<std::int32_t>(Quest::encounterList.size());
    auto check = [known](SMObject* obj) {
        if (!obj || !obj->HasQuest() || obj->questEncID < known) return;
        engine::Log::Warning("quest marker " + std::to_string(obj->questEncID) + " on " +
                             obj->objName + " is not one of the active quest's " +
                             std::to_string(known) + " encounters; dropped");
        obj->ClearQuest();
    };
    for (const auto& loc : SMControl::GetLocationList()) check(loc.Get());
    for (const auto* list : {&SMControl::GetCivilianList(), &SMControl::GetHostileList(),
                             &SMControl::GetPoiList(), &SMControl::GetDistressList()})
        for (const auto& obj : *list) check(obj.Get());
    check(SMControl::hunterSquadron.Get());
}

void QuestManager::OnQuest(std::int32_t encID) {
    engine::Log::Info("OnQuest  " + std::to_string(encID));
    EncManager::SetCurrentEncID(encID);
    if (auto node = Quest::GetNode(encID)) EncManager::OnQuestEncounter(std::move(node));
}

// The pointer does not own the encounter; Quest::encounterList does, so it must not be kept beyond
// a refill of that list. An id outside the list gives null.
Encounter* QuestManager::GetEncFromQuest(std::int32_t currentEncID) {
    if (currentEncID < 0 || currentEncID >= static_cast<std::int32_t>(Quest::encounterList.size()))
        return nullptr;
    return Quest::encounterList[static_cast<std::size_t>(currentEncID)].get();
}

void QuestManager::OnQuestCompleted(bool success, std::int32_t cutSceneID) {
    // A quest completes once: a late battle result or page of a finished quest changes nothing.
    if (questCompleted) {
        engine::Log::Warning("QuestCompleted: quest " + std::to_string(questIndex) +
                             " is already over; ignored");
        return;
    }
    engine::Log::Info("QuestCompleted   ");
    KVAchievement::CompleteContract();
    ClearQuestTimer();
    enableJump = true;
    // Has to come before the count is read below and before the new offer cycle starts. Otherwise
    // the invitation, the revelation and the offer limit would all work from one completion too
    // few.
    completedQuest.push_back(questIndex);
    MainControl::ContractComplete();
    // No object keeps a way into the finished quest.
    for (const auto& loc : SMControl::GetLocationList())
        if (loc) loc->ClearQuest();
    for (const auto* list : {&SMControl::GetCivilianList(), &SMControl::GetHostileList(),
                             &SMControl::GetPoiList(), &SMControl::GetDistressList()})
        for (const auto& obj : *list)
            if (obj && obj->HasQuest()) obj->ClearQuest();

    const auto quest = GetActiveQuest();
    MainControl::RunRoutine(_OnQuestCompleted(quest, success, cutSceneID));

    const std::int32_t done = GetCompletedQuestCount();
    // Checked at the third and the fourth completion, so a company that turned the first
    // invitation down is asked once more. Completing a faction quest does not trigger it.
    if (!HasJoinFaction() && (done == 3 || done == 4) && !(quest && quest->IsFactionQuest()))
        MainControl::RunRoutine(AskToJoinFactionRoutine());
    // passRevelation turns true only when the first page is built, two hours later, so the test is
    // "at least 8" rather than "exactly 8": a later completion can still start a revelation that
    // was not reached.
    if (!passRevelation && done >= 8) MainControl::RunRoutine(StartRevelation());

    offerCycle.Stop();
    offerCycle = MainControl::RunRoutine(GenerateNextQuest());
    questCompleted = true;
}

// Holds the contract-end event back until the cutscene has closed, or raises it at once when the
// id is negative. The quest is taken by value because the routine outlives its caller, and the
// shared pointer keeps the object alive even if Init rebuilds the registry meanwhile.
engine::Routine QuestManager::_OnQuestCompleted(std::shared_ptr<Quest> quest, bool success,
                                                std::int32_t cutSceneID) {
    if (cutSceneID >= 0) {
        onCutsceneE.Raise(cutSceneID);
        while (ScreenState::Is(ScreenState::Ask::CutsceneShowing)) co_await engine::NextFrame{};
    }
    onContractEndE.Raise(std::move(quest), success);
    co_await engine::NextFrame{};
}

void QuestManager::CompleteQuest(bool success) {
    if (const auto q = GetActiveQuest()) q->CompleteQuest(success);
}

void QuestManager::LaunchActiveQuest() {
    if (const auto q = GetActiveQuest()) q->Launch();
}

// ---- Introductions ---------------------------------------------------------------------------

std::string QuestManager::GetFederationIntroText(const std::string& txt) {
    return txt +
           "Greetings, Captain. I am the Federation's liaison officer in this sector; I keep the "
           "line open between Federation HQ and the freelancers who work with us.\n\n"
           "The Alliance threatens the Federation wherever it finds a chance, and we do not "
           "intend to let it.\n\n"
           "Word is that your squad is looking for work. We might be able to help each other "
           "here. ";
}

std::string QuestManager::GetAllianceIntroText(const std::string& txt) {
    return txt +
           "Good day, Captain. I speak for the Alliance out here. Our struggle with the "
           "Federation goes on, and we are always on the lookout for capable freelancers.\n\n"
           "A mutual associate of ours vouched for your squad, and that counts for a great deal "
           "with us.\n\n"
           "I'm glad that we might be able to help each other here. ";
}

// ---- Signing up with a side -------------------------------------------------------------------

namespace {

using NodePtr = std::shared_ptr<ENode>;
using UI = Korvane_UI::UIText;

// Nothing of the dialog may be skipped for a missing callback, so each is called only when set.
void Report(const QuestManager::Delagate& callback, bool reward) {
    if (callback) callback(reward);
}
void Report(const QuestManager::DelagateAlt& callback, std::int32_t cutSceneID) {
    if (callback) callback(cutSceneID);
}

}  // namespace

// Returns one of three pages by the two flags. The first call gives the introduction, whose
// callback calls this again and gets the full offer; a later call gives the short reminder.
// randPopUp is true when the officer calls unprompted and false when a finished task led here,
// which changes the wording.
NodePtr QuestManager::RequestToJoinFederation(Delagate callback, DelagateAlt callBackCutScene,
                                              bool randPopUp, bool fromIntroNode) {
    if (!introToFederation)
        return IntroToFederation(std::move(callback), std::move(callBackCutScene));
    if (requestToJoinFederation)
        return RequestToJoinFederationAlt(std::move(callback), std::move(callBackCutScene),
                                          randPopUp);
    // Set when the offer is built, not when it is answered, so a captain who says no meets the
    // reminder next time.
    requestToJoinFederation = true;
    text.clear();
    // Straight after the introduction the officer needs no greeting.
    if (!(randPopUp && fromIntroNode))
        text = randPopUp ? "Captain, I'm here with an opportunity that you might be interested in. "
                         : "You have definitely proved yourself to be quite competent out there. ";
    text +=
        "Federation HQ has taken note of your work, and it would like to enlist your squad "
        "formally into Federation ranks. You would keep full autonomy over your operations, but "
        "you would no longer take any work from the Alliance, and when required your squad "
        "would serve as a special task force for the Federation. Your loyalty will be "
        "compensated, of course.\n\n"
        "To be frank, we would rather your squad worked for nobody at all than against our "
        "interests. So what say you?";
    text += UI::HighlightTextI("\n\nJoin the Federation as a privateer?");
    return AddChoiceJoinFederation(ENode::QN(text, PortraitDB::GetFederation()),
                                   std::move(callback), std::move(callBackCutScene), randPopUp);
}

// Takes the same three steps as the Federation's request but with its own flags, so progress with
// one side does not affect the other. Whether a side is already joined is not tested here.
NodePtr QuestManager::RequestToJoinAlliance(Delagate callback, DelagateAlt callBackCutScene,
                                            bool randPopUp, bool fromIntroNode) {
    if (!introToAlliance) return IntroToAlliance(std::move(callback), std::move(callBackCutScene));
    if (requestToJoinAlliance)
        return RequestToJoinAllianceAlt(std::move(callback), std::move(callBackCutScene),
                                        randPopUp);
    requestToJoinAlliance = true;
    text.clear();
    if (!(randPopUp && fromIntroNode))
        text = randPopUp
                   ? "Captain, I'm pleased to make you an offer that you might be interested in. "
                   : "You seem to handle yourself pretty well out there.\n\n";
    text +=
        "The Alliance could always use a competent hand like yours, and HQ would gladly enlist "
        "your squad formally into Alliance ranks if you are willing. You would keep full "
        "autonomy over your operations, though you would no longer take any work from the "
        "Federation.\n\n"
        "When required, your squad would serve as a special task force for the Alliance, and "
        "you would be adequately compensated for your service.";
    text += UI::HighlightTextI("\n\nJoin the Alliance as a privateer?");
    return AddChoiceJoinAlliance(ENode::QN(text, PortraitDB::GetAlliance()), std::move(callback),
                                 std::move(callBackCutScene), randPopUp);
}

NodePtr QuestManager::IntroToFederation(Delagate callback, DelagateAlt callBackCutScene) {
    NodePtr node = ENode::QN(GetFederationIntroText(""), PortraitDB::GetFederation());
    // Once introduced, the offer always follows as the officer's own call.
    node->callback = [callback = std::move(callback),
                      callBackCutScene = std::move(callBackCutScene)]() -> NodePtr {
        // The flag must be set before the call below, which would otherwise return the
        // introduction again and never reach the offer.
        introToFederation = true;
        return RequestToJoinFederation(callback, callBackCutScene, true, true);
    };
    return node;
}

NodePtr QuestManager::IntroToAlliance(Delagate callback, DelagateAlt callBackCutScene) {
    NodePtr node = ENode::QN(GetAllianceIntroText(""), PortraitDB::GetAlliance());
    node->callback = [callback = std::move(callback),
                      callBackCutScene = std::move(callBackCutScene)]() -> NodePtr {
        introToAlliance = true;
        return RequestToJoinAlliance(callback, callBackCutScene, true, true);
    };
    return node;
}

// Reached once the full offer has been made. It leaves the flags alone, so the reminder can be
// repeated. Assigning text here, rather than appending, is what removes the previous page's words.
NodePtr QuestManager::RequestToJoinFederationAlt(Delagate callback, DelagateAlt callBackCutScene,
                                                 bool randPopUp) {
    text = randPopUp ? "Hello again Captain, remember the offer we made earlier to enlist your "
                       "squad into Federation ranks? "
                     : "Remember the offer we made earlier to enlist your squad into Federation "
                       "ranks? ";
    text += "The offer is still open if you are willing.\n\n";
    text +=
        "You would keep full autonomy over your squad and stop taking work from the Alliance, "
        "and you would serve as a special task force whenever we require it. You will be "
        "adequately compensated, of course. What say you?";
    text += UI::HighlightTextI("\n\nJoin the Federation as a privateer?");
    return AddChoiceJoinFederation(ENode::QN(text, PortraitDB::GetFederation()),
                                   std::move(callback), std::move(callBackCutScene), randPopUp);
}

NodePtr QuestManager::RequestToJoinAllianceAlt(Delagate callback, DelagateAlt callBackCutScene,
                                               bool randPopUp) {
    text = randPopUp ? "Hello again Captain, remember the offer we made earlier to enlist your "
                       "squad formally into Alliance ranks? "
                     : "Remember the offer we made earlier to enlist your squad formally into "
                       "Alliance ranks? ";
    text += "The offer is still open if you are willing.\n\n";
    text +=
        "Your squad would keep its full autonomy and take no more work from the Federation, "
        "serving as a special task force when required, with adequate compensation for it. "
        "What say you?";
    text += UI::HighlightTextI("\n\nJoin the Alliance as a privateer?");
    return AddChoiceJoinAlliance(ENode::QN(text, PortraitDB::GetAlliance()), std::move(callback),
                                 std::move(callBackCutScene), randPopUp);
}

// Adds both answers to the offer page. Either one leads to CompleteJoinFederation and so reports
// to the caller; only Yes changes the side. The callbacks are captured by copy because the page is
// answered after this method has returned.
NodePtr QuestManager::AddChoiceJoinFederation(NodePtr node, Delagate callback,
                                              DelagateAlt callBackCutScene, bool randPopUp) {
    EChoice& yes = node->AddChoice(EChoice("Yes"));
    yes.callback = [callback, callBackCutScene, randPopUp]() -> NodePtr {
        MainControl::RunRoutine(FactionOfferCrewRoutine());
        // The cutscene numbers run opposite to the sides: the Federation is side 0 but reports
        // cutscene 1, and the Alliance is side 1 but reports 0. Neither can be derived from the
        // other by passing the same value.
        Report(callBackCutScene, 1);
        JoinFaction(0);
        KVAchievement::JoinFederation();
        return CompleteJoinFederation(
            "Very well, we shall consider this matter settled. You are now officially a "
            "privateer for the Federation.\n\n"
            "You may proceed as you wish, we'll contact you when we need you.",
            callback, randPopUp);
    };
    EChoice& no = node->AddChoice(EChoice("No"));
    no.callback = [callback, randPopUp]() -> NodePtr {
        return CompleteJoinFederation(
            "Very well. Let's hope you don't regret passing this opportunity.", callback,
            randPopUp);
    };
    return node;
}

NodePtr QuestManager::AddChoiceJoinAlliance(NodePtr node, Delagate callback,
                                            DelagateAlt callBackCutScene, bool randPopUp) {
    EChoice& yes = node->AddChoice(EChoice("Yes"));
    yes.callback = [callback, callBackCutScene, randPopUp]() -> NodePtr {
        MainControl::RunRoutine(FactionOfferCrewRoutine());
        Report(callBackCutScene, 0);
        JoinFaction(1);
        KVAchievement::JoinAlliance();
        // The blanks are the officer typing the entry in.
        return CompleteJoinAlliance(
            "Excellent. Let me put this down to the computer and..."
            "                               \n\n"
            "Done. You are now officially a privateer for the Alliance. "
            "You may proceed as you wish, we'll contact you when we need you.",
            callback, randPopUp);
    };
    EChoice& no = node->AddChoice(EChoice("No"));
    no.callback = [callback, randPopUp]() -> NodePtr {
        return CompleteJoinAlliance(
            "That unfortunate. Maybe you will reconsider your decision in the future?\n\n"
            "Until next time captain.",
            callback, randPopUp);
    };
    return node;
}

// Closing page for both answers. The pay sentence is added only when a finished task led to the
// offer, since an unprompted call has nothing to pay for.
NodePtr QuestManager::CompleteJoinFederation(const std::string& txt, Delagate callback,
                                             bool randPopUp) {
    text = txt;
    if (!randPopUp) text += "\n\nFor now, let's get you paid for the task you have just completed.";
    NodePtr node = ENode::QN(text, PortraitDB::GetFederation());
    node->callback = [callback = std::move(callback)]() -> NodePtr {
        // True is reported after a refusal as well, so the answer does not affect the reward the
        // caller goes on to give. The null page then ends the conversation.
        Report(callback, true);
        return nullptr;
    };
    return node;
}

NodePtr QuestManager::CompleteJoinAlliance(const std::string& txt, Delagate callback,
                                           bool randPopUp) {
    text = txt;
    if (!randPopUp) text += "\n\nFor now, let's get you paid for the task you have just completed.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance());
    node->callback = [callback = std::move(callback)]() -> NodePtr {
        Report(callback, true);
        return nullptr;
    };
    return node;
}

// ---- Invitation and crew gift -----------------------------------------------------------------

engine::Routine QuestManager::AskToJoinFactionRoutine() {
    if (HasJoinFaction()) co_return;
    const engine::RoutineHandle wait = MainControl::RunRoutine(TimeControl::WaitForHours(2));
    co_await wait;
    // Joining is for good: a side signed up with during the wait is not offered a rival's
    // colours on top.
    if (HasJoinFaction()) {
        engine::Log::Info("AskToJoinFaction: a side was joined meanwhile; no invitation");
        co_return;
    }
    EncManager::OnEncounter(ENC_JoinFaction::GetFirstNode());
}

// Crew size is read after the three hours, because it can change in that time. With 14 crew the
// page still opens; with 15 or more the offer is silently dropped.
engine::Routine QuestManager::FactionOfferCrewRoutine() {
    const engine::RoutineHandle wait = MainControl::RunRoutine(TimeControl::WaitForHours(3));
    co_await wait;
    if (KVCrewManager::GetCrewCount() <= 14)
        EncManager::OnEncounter(ENC_NewCrew_Faction::GetFirstNode());
}

// ---- Revelation ------------------------------------------------------------------------------

engine::Routine QuestManager::StartRevelation() {
    // The wait comes before Revelation is called, so passRevelation stays false for these two
    // hours and is set only as the page is built.
    const engine::RoutineHandle wait = MainControl::RunRoutine(TimeControl::WaitForHours(2));
    co_await wait;
    EncManager::OnQuestEncounter(Revelation());
}

// First of a fixed chain of pages: each callback or choice returns the next one, up to
// Revelation4, which ends the dialog and starts the cutscene.
NodePtr QuestManager::Revelation() {
    passRevelation = true;
    NodePtr node = ENode::QN("You receive an urgent transmission from Westman.");
    node->callback = [] { return Revelation1(); };
    return node;
}

NodePtr QuestManager::Revelation1() {
    text =
        "Captain, I've been running an investigation of my own, and I came across the planning "
        "details of several incidents involving both the Federation and the Alliance. Every one "
        "of them bears the same hallmark as the attack on Veradine-Prime: an unprovoked attack "
        "on a high-profile target, made to look like the work of the other faction.\n\n"
        "Only someone with access to all of the Syndicate's resources could pull this off, and "
        "every sign points to the very top. Ridora.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest());
    // Both questions lead to the same page. The argument only changes its opening sentence, so
    // that the reply fits what was asked.
    node->AddChoice(EChoice("Starting a war?")).callback = [] {
        return Revelation2("Looks like it. For war profiteering, if I have to guess.\n\n");
    };
    node->AddChoice(EChoice("Any reason why?")).callback = [] {
        return Revelation2("If I had to guess, it's war profiteering.\n\n");
    };
    return node;
}

NodePtr QuestManager::Revelation2(const std::string& txt) {
    text = txt +
           "The Syndicate runs most of the smuggling in known space, and it arms a good part of "
           "it too. More conflict means more demand.\n\n"
           "Mind you, that's only a guess. It could be something else entirely, like some "
           "war-mongering Federation politician having the Syndicate do the dirty work.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest());
    node->AddChoice(EChoice("So what now?")).callback = [] { return Revelation3(); };
    return node;
}

NodePtr QuestManager::Revelation3() {
    text =
        "Whatever the reason, this has to be exposed before the conflict escalates into a "
        "full-scale war. I'm taking what I found to my contacts on both sides, and hoping they "
        "step back from the brink.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest());
    node->callback = [] { return Revelation4(); };
    return node;
}

NodePtr QuestManager::Revelation4() {
    text =
        "What happens after that, I don't know. We have to tread carefully from here on. Once "
        "word gets out about who revealed the scheme, Ridora will not sit idle.\n\n"
        "I suggest you prepare yourself for the fallout.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest());
    // A callback returns its page at once and cannot wait, so the half-second pause before the
    // cutscene runs in a routine while the null page closes the dialog.
    node->callback = []() -> NodePtr {
        MainControl::RunRoutine(ShowRevelationCutscene());
        return nullptr;
    };
    return node;
}

engine::Routine QuestManager::ShowRevelationCutscene() {
    co_await engine::WaitSeconds{0.5};
    onCutsceneE.Raise(4);
}

// ---- Endings ---------------------------------------------------------------------------------

void QuestManager::EndGameRoutine(bool side, bool win) {
    // Recorded before the ending is chosen, and also for a lost game, where the side has no
    // influence on the cutscene. A loss is tested first, so side matters only after a win.
    sideWithRidora = side;
    KVAchievement::CompleteGame();
    if (!win)
        MainControl::RunRoutine(EndGameLost());
    else if (side)
        MainControl::RunRoutine(EndGameRidora());
    else
        MainControl::RunRoutine(EndGameWestman());
}

// Raises cutscene 7 and, one frame later, queues 5 to follow it. EndGameWestman does the same with
// 5 and then 6, so cutscene 5 belongs to both winning endings and a change to it shows in each.
engine::Routine QuestManager::EndGameRidora() {
    onCutsceneE.Raise(7);
    co_await engine::NextFrame{};
    onCutsceneQueueE.Raise(5);
    MainControl::RunRoutine(EndCredit());
}

engine::Routine QuestManager::EndGameWestman() {
    onCutsceneE.Raise(5);
    co_await engine::NextFrame{};
    onCutsceneQueueE.Raise(6);
    MainControl::RunRoutine(EndCredit());
}

engine::Routine QuestManager::EndGameLost() {
    onCutsceneE.Raise(8);
    MainControl::RunRoutine(EndCredit());
    // Nothing in this body is awaited, so this statement is what makes the function a coroutine
    // that can return a Routine.
    co_return;
}

// Looks once per frame until no cutscene is showing, then pauses an eighth of a second. Progress
// is cleared before the event is raised, so its listeners already run without a saved campaign.
engine::Routine QuestManager::EndCredit() {
    while (ScreenState::Is(ScreenState::Ask::CutsceneShowing)) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{0.125};
    // The campaign is over: it cannot be continued from the automatic slot.
    KVSave::ClearAllProgress();
    onEndCreditE.Raise();
}

}  // namespace Korvane
