/*
 * Drives the stolen warheads contract through three places, with objective1 as the phase that ties
 * it together. The phase number is also the id of the encounter to mark and that encounter's place
 * in encounterList, so the three must stay in step. CompletePhase1 and CompletePhase2 set the
 * phase and then mark the next place; being static, they can be called without a quest object.
 * Verify uses the same numbers to mark a restored sector again. The briefing is a small loop of
 * questions around ConstructChoice.
 */
#include "quests/plot/Quest_Plot_Warheads.h"

#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Warheads_Loc1.h"
#include "quests/plot/Quest_Plot_Warheads_Loc2.h"
#include "quests/plot/Quest_Plot_Warheads_Loc3.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <memory>
#include <vector>

namespace Korvane {

// Static so that the first hideout can read it without the quest object. objective2 carries the
// same number into the save record, and the two have to stay equal.
std::int32_t Quest_Plot_Warheads::fac = 4;

KORVANE_REGISTER_RESET(Quest_Plot_Warheads) {
    Quest_Plot_Warheads::fac = 4;
}

namespace {

// Every page of the briefing is the side's officer's.
Quest::NodePtr OfficerPage(const std::string& text) {
    return ENode::QN(text, Quest::GetFacPortrait(), 0);
}

}  // namespace

// ---- Phases ------------------------------------------------------------------------------------

void Quest_Plot_Warheads::MarkAnyLocation(std::int32_t encID) {
    const std::vector<engine::Ref<SMLocation>> list = SMControl::GetLocationList();
    // Without this return, the indexing below would read from an empty list whatever the draw
    // gave.
    if (list.empty()) {
        engine::Log::Warning("warheads: no location to mark with encounter " +
                             std::to_string(encID));
        return;
    }
    // The upper bound is exclusive: ten locations give an index from 0 to 9, so the draw falls
    // inside the list.
    const auto idx = static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(list.size())));
    if (SMLocation* loc = list[idx].Get()) loc->SetQuest(encID, false);
}

void Quest_Plot_Warheads::MarkWesternmostLocation(std::int32_t encID) {
    const std::vector<engine::Ref<SMLocation>> list = SMControl::GetLocationList();
    SMLocation* kept = nullptr;
    for (const auto& ref : list) {
        SMLocation* loc = ref.Get();
        if (!loc) continue;
        // The strict comparison lets the earlier entry win a tie: with x values 3, 1, 1 the second
        // entry is kept. The test for a null kept comes first, as the first live location has
        // nothing to be compared with.
        if (!kept || loc->GetPos().x < kept->GetPos().x) kept = loc;
    }
    if (kept) {
        kept->SetQuest(encID, false);
    } else {
        engine::Log::Warning("warheads: no location to mark with encounter " +
                             std::to_string(encID));
    }
}

// Places the marker and leaves objective1 alone, so it can be repeated without moving the quest
// on. A phase other than 1 or 2 falls through to the first hideout, encounter 0.
void Quest_Plot_Warheads::RemarkByPhase(std::int32_t phase) {
    if (phase == 1) {
        MarkAnyLocation(1);
    } else if (phase == 2) {
        MarkWesternmostLocation(2);
    } else if (SMLocation* far = SMControl::GetFurtherestOrEquivalentLoc()) {
        far->SetQuest(0, false);
    }
}

void Quest_Plot_Warheads::CompletePhase1() {
    objective1 = 1;
    MarkAnyLocation(1);
}

void Quest_Plot_Warheads::CompletePhase2() {
    objective1 = 2;
    MarkWesternmostLocation(2);
}

void Quest_Plot_Warheads::CheckCompletion() {
    CompleteNow();
}

// ---- Registry answers --------------------------------------------------------------------------

Quest::SpritePtr Quest_Plot_Warheads::GetIcon() {
    return Quest::GetIcon();
}

std::string Quest_Plot_Warheads::GetName() {
    return "Stolen Warhead";
}

std::string Quest_Plot_Warheads::GetFaction() {
    return GetFac1Name();
}

std::string Quest_Plot_Warheads::GetDesp() {
    return QuestManager::HasJoinAlliance()
               ? "A major incident has devastated an Alliance's colony. You are needed to deal "
                 "with the aftermath."
               : "A major incident has devastated a Federation's colony. You are needed to deal "
                 "with the aftermath.";
}

std::string Quest_Plot_Warheads::GetObjectiveDesp() {
    // Phases 0 and 1 share one text; the hand-in wording appears from phase 2 on.
    if (objective1 < 2) return "Track down and retrieve the stolen warheads";
    return "Return the warheads to " + GetFac1Name() + " base on the marked location in starmap";
}

std::int32_t Quest_Plot_Warheads::GetRewardCreditsEX() {
    return 0;
}

std::int32_t Quest_Plot_Warheads::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Plot_Warheads::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_Warheads::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_Warheads::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_Warheads::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_Warheads::GetDistressCount() {
    return 1;
}

std::int32_t Quest_Plot_Warheads::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_Plot_Warheads::GetProgressCache2() {
    return objective2;
}
void Quest_Plot_Warheads::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_Plot_Warheads::SetProgressCache2(std::int32_t val) {
    objective2 = val;
    // fac has to follow, or a restored quest would open the first hideout with the static's old
    // value instead of the one drawn at the start.
    fac = val;
}

// ---- Launch and the sector ---------------------------------------------------------------------

Contract::Targets Quest_Plot_Warheads::GetTargets() {
    return {{}, 1};
}

void Quest_Plot_Warheads::StartObjectives() {
    objective1 = 0;
    // Drawn once per start, so coming back to the first hideout after a loss or a wait hands the
    // same index to the battle.
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
    objective2 = fac;
}

void Quest_Plot_Warheads::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_Warheads_Loc1>(0),
                     std::make_shared<Quest_Plot_Warheads_Loc2>(1),
                     std::make_shared<Quest_Plot_Warheads_Loc3>(2)};
}

std::int32_t Quest_Plot_Warheads::Verify(std::int32_t /*tgtValue*/) {
    // objective1 must already hold the restored phase when this runs: with a 0 in place of a saved
    // 2, the marker would go to the first hideout instead of the hand-in.
    if (Quest::Verify(1) > 0) RemarkByPhase(objective1);
    return 0;
}

Quest::NodePtr Quest_Plot_Warheads::CompleteEnc(std::int32_t /*nodeID*/) {
    SetCutscene(2);
    CompleteQuest(true);
    return nullptr;
}

// ---- Briefing ----------------------------------------------------------------------------------

Quest::NodePtr Quest_Plot_Warheads::GetInitNode() {
    text =
        "I'll keep this short, Captain. Two days ago an unidentified assault squad broke into "
        "our military storage facility at Veradine-Prime. They made off with several "
        "Armageddon-class warheads, and before they left they detonated one of them.\n\n"
        "The casualties are massive.";
    NodePtr node = OfficerPage(text);
    node->AddChoice(EChoice("Armageddon warhead?")).callback = [self = weak_from_this()]() {
        auto quest = std::static_pointer_cast<Quest_Plot_Warheads>(self.lock());
        return quest ? quest->SecondNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads::SecondNode() {
    text = "Our newest weapon against the " + GetFac2Name() +
           ", more lethal than anything we had before. Which is why we have to retrieve the "
           "rest of them before more damage is done.\n\n"
           "Time is pressing. We are mobilising our response team, but you are closer, so "
           "you will handle this until they are ready.";
    return ConstructChoice(OfficerPage(text));
}

Quest::NodePtr Quest_Plot_Warheads::ConstructChoice(NodePtr node) {
    const std::weak_ptr<Quest> self = weak_from_this();
    // Turns a pointer to one of the briefing methods into a callback for a choice. The quest is
    // held weakly, so an open page does not keep it alive; if the quest is gone, the callback
    // yields null instead of a page.
    auto page = [self](NodePtr (Quest_Plot_Warheads::*next)()) {
        return [self, next]() -> NodePtr {
            auto quest = std::static_pointer_cast<Quest_Plot_Warheads>(self.lock());
            return quest ? ((*quest).*next)() : nullptr;
        };
    };
    // A question already asked is left out: in a fresh quest the second page shows three choices,
    // the answer to one question two, and the answer to the other just the closing one. That
    // closing choice is added unconditionally, so the briefing can be ended from each of these
    // pages.
    if (!askAboutTracking)
        node->AddChoice(EChoice("Where to start?")).callback =
            page(&Quest_Plot_Warheads::AskAboutTracking);
    if (!askAboutTarget)
        node->AddChoice(EChoice("Any idea who we are after?")).callback =
            page(&Quest_Plot_Warheads::AskAboutTarget);
    node->AddChoice(EChoice("We will recover the warhead")).callback =
        page(&Quest_Plot_Warheads::NextNode2);
    return node;
}

Quest::NodePtr Quest_Plot_Warheads::AskAboutTracking() {
    // Set before ConstructChoice runs, which would otherwise offer the same question again under
    // its own answer.
    askAboutTracking = true;
    text =
        "Every warhead carries a tracker, and its signal leads straight to it.\n\n"
        "You have to find them before the thieves notice that they are being tracked.";
    return ConstructChoice(OfficerPage(text));
}

Quest::NodePtr Quest_Plot_Warheads::AskAboutTarget() {
    askAboutTarget = true;
    text =
        "Nobody is sure yet. Finding the warheads should tell us more.\n\nBut between the two "
        "of us, who else but the " +
        GetFac2Name() + " would dare such a thing?";
    return ConstructChoice(OfficerPage(text));
}

Quest::NodePtr Quest_Plot_Warheads::NextNode2() {
    text =
        "We are counting on you. The trace signature has been sent to your operator, and the "
        "warhead's location now shows on your star map.\n\nGood luck.";
    return OfficerPage(text);
}

}  // namespace Korvane
