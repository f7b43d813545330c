/*
 * Gives encounter scripts their default answers and shared helpers. The virtual operations return
 * neutral results, so a content class overrides what it needs; BattleCallback, Launch,
 * ResetQuestEnc and the crew choice call back into those overrides. Amounts and crew checks
 * combine campaign progress, difficulty and department totals with a random draw. Disengage and
 * ChooseCrew build dialogue nodes whose callbacks carry on later: a failed escape leads into a
 * battle, and a crew pick goes through the class-wide crewList and chosenCrew into CrewChosen,
 * which reads the pick from there.
 */
#include "encounters/Encounter.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

Encounter::CrewList Encounter::crewList;
Encounter::CrewPtr Encounter::chosenCrew;

// Both statics hold shared pointers, so clearing them also drops this class's hold on crew members
// that could otherwise outlive the reset.
KORVANE_REGISTER_RESET(Encounter) {
    Encounter::crewList.clear();
    Encounter::chosenCrew = nullptr;
}

// ---- Virtual operations ---------------------------------------------------------------------

std::int32_t Encounter::GetID() {
    return 0;
}

void Encounter::SetCount(std::int32_t /*val*/) {}

std::int32_t Encounter::GetCount() {
    return 0;
}

Encounter::NodePtr Encounter::GetFirstNode(const std::string& /*ref_str*/) {
    engine::Log::Info("GetFirstNode should have been override");
    return nullptr;
}

bool Encounter::CheckAvailability() {
    return true;
}

// Turns the battle's numeric outcome into a virtual call, so a content class can override
// BattleWon or BattleLost alone. An unknown id continues with no node.
Encounter::NodePtr Encounter::BattleCallback(std::int32_t callbackID) {
    if (callbackID == 0) return BattleWon();
    if (callbackID == 1) return BattleLost();
    return nullptr;
}

Encounter::NodePtr Encounter::BattleWon() {
    engine::Log::Warning("parent BattleWon");
    return nullptr;
}

Encounter::NodePtr Encounter::BattleLost() {
    return nullptr;
}

Encounter::NodePtr Encounter::CrewChosen() {
    return nullptr;
}

// ---- Random helpers and launch count ----------------------------------------------------------

bool Encounter::RandValue(float value) {
    // The comparison is strict, so a chance of 0 fails even on a draw of exactly 0.
    return engine::Random::Value() < value;
}

std::int32_t Encounter::RandRange(std::int32_t value1, std::int32_t value2) {
    return engine::Random::Range(value1, value2);
}

float Encounter::RandRange(float value1, float value2) {
    return engine::Random::Range(value1, value2);
}

std::int32_t Encounter::GetOption(std::int32_t count) {
    return MainControl::GetOption(count);
}

// Works through the virtual pair, so the count lives wherever the content class stores it; with
// the base pair the new value is dropped.
void Encounter::Launch() {
    SetCount(GetCount() + 1);
}

void Encounter::ResetCount() {
    SetCount(0);
}

// ---- Amounts --------------------------------------------------------------------------------

std::int32_t Encounter::GetRewardCredits(std::int32_t mod) {
    const std::int32_t stage = MainControl::GetProgressStage(false);
    // With mod 0 at stage 3 on easy, the draw of 45 to 69 gains 6 and 15, giving 66 to 90.
    return mod + RandRange(45, 70) + 2 * stage + (MainControl::OnEasy() ? 15 : 0);
}

std::int32_t Encounter::GetRewardParts(std::int32_t mod) {
    const std::int32_t stage = MainControl::GetProgressStage(false);
    return mod + RandRange(20, 30) + 2 * stage + (MainControl::OnEasy() ? 7 : 0);
}

std::int32_t Encounter::GetRewardSupplies(std::int32_t mod) {
    const std::int32_t stage = MainControl::GetProgressStage(false);
    return mod + RandRange(6, 10) + stage + (MainControl::OnEasy() ? 3 : 0);
}

std::int32_t Encounter::GetLostCredits(std::int32_t mod) {
    // Losses ignore the stage, and difficulty works the other way round from rewards: with mod 0
    // the result is 30 to 49 on easy and 38 to 57 otherwise.
    return mod + RandRange(30, 50) + (MainControl::OnEasy() ? 0 : 8);
}

std::int32_t Encounter::GetLostParts(std::int32_t mod) {
    return mod + RandRange(12, 20) + (MainControl::OnEasy() ? 0 : 4);
}

std::int32_t Encounter::GetLostSupplies(std::int32_t mod) {
    return mod + RandRange(4, 7) + (MainControl::OnEasy() ? 0 : 2);
}

// ---- Crew checks and escape -----------------------------------------------------------------

float Encounter::GetMaxCrewStats() {
    // The cap comes before the base is added: progress 150 gives 250, progress 900 gives 500. The
    // base also keeps the crew shares from dividing by zero at progress 0.
    return static_cast<float>(std::min(MainControl::GetProgress(), 400)) + 100.0f;
}

float Encounter::GetCheckChance(std::int32_t departmentTotal) {
    // A total of 125 against a maximum of 250 is a share of 0.5, and so a chance of 0.5. The clamp
    // keeps a department above the maximum from passing 0.75.
    const float share =
        std::clamp(static_cast<float>(departmentTotal) / GetMaxCrewStats(), 0.0f, 1.0f);
    return share * 0.5f + 0.25f;
}

bool Encounter::NavigationCheck() {
    return RandValue(GetCheckChance(KVCrewManager::GetNavigationStats()));
}

bool Encounter::LogisticCheck() {
    return RandValue(GetCheckChance(KVCrewManager::GetLogisticStats()));
}

bool Encounter::EngineeringCheck() {
    return RandValue(GetCheckChance(KVCrewManager::GetEngineeringStats()));
}

bool Encounter::CombatCheck() {
    return RandValue(GetCheckChance(KVCrewManager::GetCombatStats()));
}

float Encounter::GetBattleAvoidChance() {
    const float nav = std::clamp(
        static_cast<float>(KVCrewManager::GetNavigationStats()) / GetMaxCrewStats(), 0.0f, 1.0f);
    // A navigation share of 0.5 adds 0.175: without the maneuver and off easy the chance is 0.375,
    // with both it is 0.875. A sum above 1 needs no clamp, as RandValue only compares against it.
    return nav * 0.35f + (KVCrewManager::HasEvasiveManeuver() ? 0.45f : 0.2f) +
           (MainControl::OnEasy() ? 0.25f : 0.0f);
}

bool Encounter::TryToDisengage() {
    return RandValue(GetBattleAvoidChance());
}

// The roll happens while the node is built, so the outcome is settled before the player reads the
// page. Success leaves the battle at once; failure keeps the fight waiting in the node's callback.
Encounter::NodePtr Encounter::Disengage(DisengageFailCB callback) {
    if (TryToDisengage()) {
        SMControl::RunFromBattle();
        return ENode::End(Korvane_UI::UIText::HighlightText("[Success]") +
                          " You managed to get away.");
    }
    auto node = std::make_shared<ENode>(
        Korvane_UI::UIText::HighlightText("[Fail]") + " You will have to fight your way out.",
        nullptr, 0, false, false);
    if (callback) {
        // Captured by value because the node outlives this call. The empty result means no page
        // follows: the callback itself starts the battle.
        node->callback = [callback] {
            callback();
            return NodePtr();
        };
    } else {
        // Every escape offers its own battle; without one the failure still fights, against a
        // random hostile faction of mechs and drones.
        node->callback = [] {
            return ENode::StartBattle(0, 1, 4, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, -1.0f);
        };
    }
    return node;
}

// ---- Crew choice ----------------------------------------------------------------------------

Encounter::NodePtr Encounter::ChooseCrew(const CrewList& list) {
    // The fallback also serves the department variants, so an empty logistic list offers the
    // general event crew. The list is kept class-wide because the choice callbacks look the pick
    // up in it later.
    crewList = list.empty() ? KVCrewManager::GetCrewForEvent() : list;
    auto node = std::make_shared<ENode>("Pick a crew.", nullptr, 0, false, false);
    const std::size_t offered = std::min<std::size_t>(crewList.size(), 3);
    for (std::size_t i = 0; i < offered; ++i) {
        const CrewPtr& crew = crewList[i];
        // An empty entry still uses up one of the three places, and i stays an index into
        // crewList, so label and pick refer to the same member.
        if (!crew) continue;
        std::string label = crew->name;
        if (crew->assignment != _CrewAssignment::None)
            label += " (" + CrewAssignmentName(crew->assignment) + ")";
        EChoice& choice = node->AddChoice(EChoice(label));
        // Encounters live for the whole program run in their registry or quest.
        choice.callback = [this, i] {
            // The index is resolved when the player picks, so crewList must not be replaced
            // between offer and pick. If it has become shorter, chosenCrew is null and CrewChosen
            // has to cope with that.
            chosenCrew = i < crewList.size() ? crewList[i] : nullptr;
            return CrewChosen();
        };
    }
    return node;
}

Encounter::NodePtr Encounter::ChooseCrewLogistic() {
    return ChooseCrew(KVCrewManager::GetLogisticForEvent());
}

Encounter::NodePtr Encounter::ChooseCrewEngineering() {
    return ChooseCrew(KVCrewManager::GetEngineeringForEvent());
}

Encounter::NodePtr Encounter::ChooseCrewCombat() {
    return ChooseCrew(KVCrewManager::GetCombatForEvent());
}

// ---- Factions and quest marker --------------------------------------------------------------

std::string Encounter::GetFac1Name() {
    // Not having joined the Federation counts as the Alliance side, also when no side was joined.
    return QuestManager::HasJoinFederation() ? "Federation" : "Alliance";
}

std::string Encounter::GetFac2Name() {
    return QuestManager::HasJoinFederation() ? "Alliance" : "Federation";
}

std::shared_ptr<engine::Sprite> Encounter::GetFacPortrait() {
    return QuestManager::HasJoinFederation() ? PortraitDB::GetFederation()
                                             : PortraitDB::GetAlliance();
}

// This is the opposing side, so it has to match GetFac2Name and stay opposite to GetFac1Name and
// GetFacPortrait.
_Fac Encounter::GetBattleFac() {
    return QuestManager::HasJoinFederation() ? _Fac::Alliance : _Fac::Federation;
}

Encounter::NodePtr Encounter::ResetQuestEnc() {
    if (SMObject* object = SMControl::GetCurrentSMObject()) object->SetQuest(GetID(), false);
    return nullptr;
}

void Encounter::RemoveEncFromCurrentFloatingItem(bool /*deleteFloatingItem*/) {
    engine::Log::Warning("not working");
}

}  // namespace Korvane
