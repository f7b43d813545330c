/*
 * Runs the opening contract from briefing to payment. Launch marks a far location with encounter 0
 * and opens a chain of pages, each built when the one before it is answered or closed; closing the
 * last one starts the tutorial. The encounter reports back through the static methods, which work
 * on the static objective1 and reach the quest object through instance. CheckCompletion then leads
 * over a short routine to the debrief page, and closing that page completes the quest.
 */
#include "quests/plot/Quest_Plot_Intro.h"

#include "core/MainControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Intro_Destination.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane {

bool Quest_Plot_Intro::completed = false;
std::int32_t Quest_Plot_Intro::objective1 = 0;

// Puts both statics back to their starting values. Another static that carries quest state needs a
// line here too, or its old value would survive the reset.
KORVANE_REGISTER_RESET(Quest_Plot_Intro) {
    Quest_Plot_Intro::completed = false;
    Quest_Plot_Intro::objective1 = 0;
}

namespace {

// Every page of the quest is Westman's, his portrait on the left.
Quest::NodePtr WestmanPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

}  // namespace

// ---- Steps of play ---------------------------------------------------------------------------

bool Quest_Plot_Intro::IsActive() {
    // Both tests are needed: the ID alone could still match a quest that is completed but has not
    // yet been replaced as the active one.
    return QuestManager::GetActiveQuestID() == ID && !QuestManager::questCompleted;
}

void Quest_Plot_Intro::ObjectiveAchieved() {
    objective1 = 1;
}

void Quest_Plot_Intro::CheckCompletion() {
    if (IsActive()) MainControl::RunRoutine(CompleteEncRoutine());
}

engine::Routine Quest_Plot_Intro::CompleteEncRoutine() {
    co_await engine::WaitRealSeconds{1.0};
    // The quest is looked up after the wait and held by the shared pointer from there on, so it
    // cannot vanish while the page is built. If it went away during that second, the routine ends
    // without a debrief.
    const auto quest = instance.lock();
    if (!quest) {
        engine::Log::Warning("Quest_Plot_Intro: no quest object for the debrief");
        co_return;
    }
    EncManager::OnQuestEncounter(quest->CompleteEnc(0));
}

engine::Routine Quest_Plot_Intro::ShowTutorial() {
    co_await engine::WaitSeconds{2.0};
    QuestManager::onFirstTutorialE.Raise(0.0f);
}

bool Quest_Plot_Intro::_IsAvailable() {
    // Launch raises count, so the offer ends with the first launch, not with the completion of the
    // quest.
    return count == 0;
}

// ---- Registry answers ------------------------------------------------------------------------

Quest::SpritePtr Quest_Plot_Intro::GetIcon() {
    return PortraitDB::GetHQ();
}

std::string Quest_Plot_Intro::GetName() {
    return "First Contract";
}

std::string Quest_Plot_Intro::GetFaction() {
    return "Syndicate";
}

std::string Quest_Plot_Intro::GetRewardDesp() {
    return "rewards: " + std::to_string(rewardCredit) + "credits";
}

std::string Quest_Plot_Intro::GetDesp() {
    return "First contract. Get introduced to the squad!";
}

std::string Quest_Plot_Intro::GetObjectiveDesp() {
    return "Deliever the package on your ship to the marked location in starmap";
}

std::int32_t Quest_Plot_Intro::GetLocCountH() {
    return 4;
}

std::int32_t Quest_Plot_Intro::GetLocCountV() {
    return 1;
}

std::int32_t Quest_Plot_Intro::GetPOICount() {
    // The upper bound of RandRange is exclusive, so this comes to 2 every time.
    return RandRange(2, 3);
}

std::int32_t Quest_Plot_Intro::GetHostileCount() {
    return 1;
}

std::int32_t Quest_Plot_Intro::GetCivilianCount() {
    return RandRange(5, 7);
}

std::int32_t Quest_Plot_Intro::GetDistressCount() {
    return 1;
}

bool Quest_Plot_Intro::IsAvailable() {
    return _IsAvailable();
}

std::int32_t Quest_Plot_Intro::GetProgressCache1() {
    return objective1;
}

void Quest_Plot_Intro::SetProgressCache1(std::int32_t val) {
    // Stored as given. The quest expects 0 or 1, because GetRewardCreditsEX multiplies by this
    // value and CompleteEnc compares it with 1.
    objective1 = val;
}

std::int32_t Quest_Plot_Intro::GetRewardCredits() {
    return rewardCredit + Quest::GetRewardCredits();
}

std::int32_t Quest_Plot_Intro::GetRewardCreditsEX() {
    // A won defence gives 30 * 1 = 30 credits, a lost one 30 * 0 = 0.
    return 30 * objective1;
}

// ---- Launch and the sector -------------------------------------------------------------------

void Quest_Plot_Intro::Launch() {
    SetInstance();
    count += 1;
    // A win left over from an earlier run must not count here: it would change the debrief and pay
    // the extra credits.
    objective1 = 0;
    // The base lies on the far side of the sector from the ship.
    if (SMLocation* loc = SMControl::GetLocation(SMControl::GetFurtherestOrEquivalentLocIdx())) {
        // Encounter 0 is the id given to the single entry of encounterList, so the two have to
        // change together.
        loc->SetQuest(0, false);
        // NextNode3 names this place in the briefing, so locName has to be filled before the
        // player reaches that page.
        locName = loc->objName;
    } else {
        engine::Log::Warning("Quest_Plot_Intro: no location for the mining base");
    }
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

void Quest_Plot_Intro::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_Intro_Destination>(0)};
}

std::int32_t Quest_Plot_Intro::Verify(std::int32_t /*tgtValue*/) {
    // The base check is given 1 whatever tgtValue is, and a result above zero means the marker is
    // lacking. It then goes back on the far location as encounter 0, as in Launch.
    if (Quest::Verify(1) > 0) {
        if (SMLocation* loc = SMControl::GetFurtherestOrEquivalentLoc()) loc->SetQuest(0, false);
    }
    return 0;
}

// ---- Briefing --------------------------------------------------------------------------------

Quest::NodePtr Quest_Plot_Intro::GetInitNode() {
    text =
        "Welcome to the frontier, old friend! I'm glad you finally decided to come out of "
        "retirement. It wasn't the same out here without you.\n\n"
        "I hope the squad I set up for you is to your liking. I had to mention the Syndicate a "
        "few times to get " +
        Sponsor() + " to supply us the hardware, but they came around.";
    NodePtr node = WestmanPage(text);
    // The callback holds the quest weakly, so an open page does not keep it alive; once the quest
    // is gone, the callback yields null instead of a page. The weak pointer is to the base Quest,
    // hence the cast to reach NextNode1.
    node->AddChoice(EChoice("Thanks")).callback = [self = weak_from_this()]() -> NodePtr {
        auto quest = std::static_pointer_cast<Quest_Plot_Intro>(self.lock());
        return quest ? quest->NextNode1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Plot_Intro::NextNode1() {
    text =
        "Don't mention it. I still owe you my life from the war, and I won't forget that.\n\n"
        "Besides, I may need a favour or two from you in the future.";
    NodePtr node = WestmanPage(text);
    node->AddChoice(EChoice("How's life?")).callback = [self = weak_from_this()]() -> NodePtr {
        auto quest = std::static_pointer_cast<Quest_Plot_Intro>(self.lock());
        return quest ? quest->NextNode2() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Plot_Intro::NextNode2() {
    text =
        "Can't complain. Relations between the Alliance and the Federation are especially bad "
        "these days, and there are idiots on both sides pushing for an all-out war. The "
        "Syndicate is doing alright though.\n\n"
        "All these conflicts will bring you plenty of opportunities. Just one piece of advice "
        "from an old friend: don't take sides.";
    NodePtr node = WestmanPage(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        auto quest = std::static_pointer_cast<Quest_Plot_Intro>(self.lock());
        return quest ? quest->NextNode3() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Plot_Intro::NextNode3() {
    text =
        "Now, I have a small job for you, call it a test run. There's a shipment of weapon "
        "systems on your ship that needs to be delivered to a mining base on " +
        Korvane_UI::UIText::ItalicText(locName) +
        ". \n\n"
        "The base commander is a friend of mine. His base was attacked recently, so help him "
        "out any way you can.";
    NodePtr node = WestmanPage(text);
    node->AddChoice(EChoice("Consider it done!")).callback = [self =
                                                                  weak_from_this()]() -> NodePtr {
        auto quest = std::static_pointer_cast<Quest_Plot_Intro>(self.lock());
        return quest ? quest->NextNode4() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Plot_Intro::NextNode4() {
    text =
        "Of course, you will be compensated for your trouble.\n\n"
        "Now get out there and make me proud. Good luck!";
    NodePtr node = WestmanPage(text);
    node->callback = []() -> NodePtr {
        MainControl::RunRoutine(ShowTutorial());
        return nullptr;
    };
    return node;
}

// ---- Debrief and completion ------------------------------------------------------------------

Quest::NodePtr Quest_Plot_Intro::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "So I heard that you completed the job. ";
    text += objective1 == 1 ? "My friend told me how you helped him hold the base. I knew I "
                              "could count on you. Keep this up and you'll soon be swimming in "
                              "credits."
                            : "Well done.";
    text += "\n\nCheck in with the operator, there will be more contracts available for you.";
    NodePtr node = WestmanPage(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // Success is reported for a lost defence as well; only objective1 tells the two apart. The
        // call is virtual, so the base pointer is enough to arrive in this class's CompleteQuest,
        // which sets completed.
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

void Quest_Plot_Intro::CompleteQuest(bool success) {
    // Set for either value of success, and before the base class runs, so that code called from
    // there already sees it.
    completed = true;
    Quest::CompleteQuest(success);
}

}  // namespace Korvane
