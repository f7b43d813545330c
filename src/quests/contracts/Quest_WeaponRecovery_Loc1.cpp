/*
 * Plays the warehouse and the ambush that follows it. A won battle and a successful bluff both end
 * in CachesTaken, which starts the two-hour timer and moves the contract on to its delivery phase.
 * When the timer runs out, the interception page opens under the warehouse's encounter id, so
 * BattleCallback receives the results of both fights and tells them apart by number. Steps that
 * run later check the contract's class-wide state again before they act.
 */
#include "quests/contracts/Quest_WeaponRecovery_Loc1.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_WeaponRecovery.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You follow the signal to a remote industrial warehouse, just the kind of place for "
        "shady deals or stolen goods. Your sensors show a few mechs without any colours "
        "guarding the caches.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Attack")).callback = [] { return Fight(); };
    node->AddChoice(EChoice("Demand them to surrender")).callback = [] {
        return DemandSurrender();
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

// The first two arguments, 0 and 1, are the ids that BattleCallback gets back for a win and a
// loss, so they must match its switch.
Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::Fight() {
    return ENode::StartBattle(0, 1, 6, 1.0f, {1.0f, 0.0f, 0.0f, 0.0f}, 1, -1.0f);
}

// Ids 2 and 3 keep this result apart from the warehouse's; with 0, a win would run CachesTaken
// again and start another timer.
Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::FightInterception() {
    return ENode::StartBattle(2, 3, _Fac::Federation, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, -1.0f);
}

void Quest_WeaponRecovery_Loc1::CachesTaken() {
    // The routine reads the phase only after its two-hour wait, so it can be started ahead of
    // Phase2 without acting on the old phase.
    MainControl::RunRoutine(StartAllianceCounter());
    Quest_WeaponRecovery::Phase2();
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::DemandSurrender() {
    // A draw of 0.10 makes the guards run; one of 0.25 or 0.80 leads to the fight.
    if (RandValue(0.25f)) {
        NodePtr node = ENode::QN(
            Korvane_UI::UIText::HighlightText("[Success]") +
            " Knowing your intention, the mechs simply took off and run, "
            "leaving behind the cache they are supposed to be guarding.\n\n"
            "Since your objective is to secure the caches, you didn't give chase. At least your "
            "job here is done. "
            "Time to load the caches to the ship and bring them back.");
        // The caches count as taken when this page is left, not when it is shown; the null result
        // opens no further page.
        node->callback = []() -> NodePtr {
            CachesTaken();
            return nullptr;
        };
        return node;
    }
    NodePtr node = ENode::QN(Korvane_UI::UIText::HighlightText("[Fail]") +
                             " The mechs simple ignore your plea and start to attack.\n\nTime "
                             "to fight back.");
    node->callback = [] { return Fight(); };
    return node;
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::BattleCallback(
    std::int32_t callbackID) {
    switch (callbackID) {
        case 0:
            return BattleWon();
        case 1:
            return BattleLost();
        case 2:
            return BattleWon2();
        case 3:
            return BattleLost2();
        default:
            return nullptr;
    }
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::BattleWon() {
    NodePtr node = ENode::QN("The caches have been secured. Time to bring them back.");
    node->callback = []() -> NodePtr {
        CachesTaken();
        return nullptr;
    };
    return node;
}

// Puts the warehouse's marker back, as the Wait choice does, so a lost fight leaves the contract
// open for another try.
Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::BattleLost() {
    return ResetQuestEnc();
}

engine::Routine Quest_WeaponRecovery_Loc1::StartAllianceCounter() {
    co_await TimeControl::WaitForHours(2.0f);
    // Only while the caches are still on their way: never once the contract is over.
    if (!Quest_WeaponRecovery::IsActive() || Quest_WeaponRecovery::objective1 != 1) co_return;
    // The interception is the warehouse's, so its battle result comes back here.
    EncManager::SetCurrentEncID(ID);
    EncManager::OnQuestEncounter(AllianceCounter());
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::AllianceCounter() {
    NodePtr node = ENode::QN(
        "You have been stopped by what appears to be a band of hostile Federation's mech.\n\n"
        "They demand you to hand over the caches you have just secured or they will attack.");
    node->AddChoice(EChoice("Fight back")).callback = [] { return FightInterception(); };
    node->AddChoice(EChoice::Cond("Try to disengage", _CrewAssignment::Navigation)).callback =
        []() -> NodePtr {
        // Looked up at the click, not when the page is built; if no warehouse is found, the escape
        // attempt turns into the fight.
        Encounter* warehouse = QuestManager::GetEncFromQuest(ID);
        return warehouse ? warehouse->Disengage([] { DisengageFail(); }) : FightInterception();
    };
    return node;
}

// The page returned by the battle start is dropped, since this callback has no result; the outcome
// still arrives as id 2 or 3.
void Quest_WeaponRecovery_Loc1::DisengageFail() {
    FightInterception();
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::BattleWon2() {
    Quest_WeaponRecovery::ObjectiveAchieved();
    return nullptr;
}

Quest_WeaponRecovery_Loc1::NodePtr Quest_WeaponRecovery_Loc1::BattleLost2() {
    NodePtr node = ENode::QN("Losing the battle, you have no choice but to surrender the caches.");
    node->callback = []() -> NodePtr {
        // A contract already over is never failed afterwards.
        if (!Quest_WeaponRecovery::IsActive()) return nullptr;
        if (const auto quest = Quest_WeaponRecovery::instance.lock()) quest->CompleteQuest(false);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
