/*
 * Sets up a sweep of four or five marked locations and later sums up its pay. Launch draws
 * encounter ids and places them on the map; the ids match those PopulateEncounterList gives its
 * encounters, so the two must agree. GetInitiateSweepNode and MarkHere are static helpers that
 * charge for a sweep or put a location's mark back. baseCleared is shared by the reward, the
 * closing words and the progress cache, and being static it outlasts a single quest, so Launch
 * resets it.
 */
#include "retired/quests/Quest_RebelSweep.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_RebelSweep_Base.h"
#include "retired/quests/Quest_RebelSweep_Base2.h"
#include "retired/quests/Quest_RebelSweep_BattleNode.h"
#include "retired/quests/Quest_RebelSweep_EmptyNode.h"
#include "retired/quests/Quest_RebelSweep_Evacuated.h"
#include "retired/quests/Quest_RebelSweep_Stash.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

#include <memory>
#include <vector>

namespace Korvane {

std::int32_t Quest_RebelSweep::baseCleared = content::StartValue(baseCleared, std::int32_t{0});

Quest_RebelSweep::Quest_RebelSweep(std::int32_t id) : RetiredQuestInPlay(id) {
    rewardCredit = 300;
}

std::string Quest_RebelSweep::GetName() {
    return "Neutralize Rebel";
}
std::string Quest_RebelSweep::GetFaction() {
    return "Federation";
}
std::string Quest_RebelSweep::GetDesp() {
    return std::string(
               "Rebel activity in this area has been unusually high, which suggests a "
               "hideout nearby. ") +
           "Intel names several likely locations. " +
           "Sweep them all and neutralize any rebel you come across.";
}
std::string Quest_RebelSweep::GetObjectiveDesp() {
    return std::string("Scan and neutralize all potential rebel hideouts\n\n") + " - " +
           std::to_string(encRemain) + " remaining" + QuestManager::GetTimerDesp();
}

void Quest_RebelSweep::Launch() {
    SetInstance();
    count += 1;
    baseCleared = 0;
    // A base and a warband always; then two or three more, of which at most one more base or
    // warband. After the second extra the list stops on a 0.35 chance; the third extra ends
    // it, though the chance is still drawn.
    std::vector<std::int32_t> ids = {0, 1};
    bool hadFight = false;
    for (int extra = 0; extra < 3; ++extra) {
        const std::int32_t id = hadFight ? RandRange(2, 4) : RandRange(0, 4);
        // Once an id below 2 is drawn, later draws start at 2. Extras of 3, 1 and 2 give the list
        // 0, 1, 3, 1, 2, which is five locations; had the chance ended it after the second extra,
        // there would be four.
        if (id < 2) hadFight = true;
        ids.push_back(id);
        if (extra >= 1 && (RandValue(0.35f) || extra == 2)) break;
    }
    encRemain = static_cast<std::int32_t>(ids.size());
    const std::vector<std::int32_t> places =
        DrawDistinct(LocationsFrom(1), encRemain, "Neutralize Rebel");
    // Places and ids are paired by index, so the base goes to the first place drawn and the
    // warband to the second. The bound is the number of places, which keeps the loop inside that
    // list.
    for (std::size_t i = 0; i < places.size(); ++i) MarkLocation(places[i], ids[i]);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_RebelSweep::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    if (completed) {
        node->AddText(
            "Same drill as last time. Do a sweep on all the designated location and clear them "
            "of any rebel presence.");
    } else {
        node->AddText(std::string("Captain, good to see you taking on another contract so "
                                  "soon.\n\n") +
                      "This time, federation wants us to rid the area of any rebel presence.");
        node->AddText(std::string("Basically, We have been given a list of locations which could "
                                  "potentially contain hidden rebel hideout.\n\n") +
                      "You will need to do a sweep on each location and eliminate any rebel you "
                      "come across. ");
    }
    node->AddText("Those locations has been marked on your starmap.\n\nHappy Hunting!");
    return node;
}

std::int32_t Quest_RebelSweep::GetProgressCache1() {
    return baseCleared;
}
// Setting the count also sets the extra pay and the closing words, since both are read from it.
void Quest_RebelSweep::SetProgressCache1(std::int32_t val) {
    baseCleared = val;
}

void Quest_RebelSweep::PopulateEncounterList() {
    // Keep ids and positions equal. Launch treats 0 and 1 as the fights, so renumbering these
    // entries would change what its marks mean.
    encounterList = {std::make_shared<Quest_RebelSweep_Base>(0),
                     std::make_shared<Quest_RebelSweep_BattleNode>(1),
                     std::make_shared<Quest_RebelSweep_EmptyNode>(2),
                     std::make_shared<Quest_RebelSweep_Stash>(3),
                     std::make_shared<Quest_RebelSweep_Base2>(4),
                     std::make_shared<Quest_RebelSweep_Evacuated>(5)};
}

Quest::NodePtr Quest_RebelSweep::CompleteEnc(std::int32_t /*nodeID*/) {
    auto node = ENode::QN(
        "Looks like that's all the locations on our list. I'll send a report back to the "
        "Federation.",
        PortraitDB::GetLiasion(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        auto quest = std::static_pointer_cast<Quest_RebelSweep>(self.lock());
        return quest ? quest->GetCompleteNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_RebelSweep::GetCompleteNode() {
    std::string text =
        "We've read your report, this sector should be much safer thanks to you.\n\n";
    // One cleared base is enough for this paragraph. It names no amount, because the extra grows
    // with each base in GetRewardCreditsEX.
    if (baseCleared >= 1)
        text +=
            "We have decided to throw in a little bit of extra credit for your successful "
            "effort in clearing the rebel hideout.\n\n";
    text += "This conclude our business captain. It's been a pleasure.";
    auto node = ENode::QN(text, PortraitDB::GetLiasion(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

// Two cleared bases give 140 credits, and none gives 0.
std::int32_t Quest_RebelSweep::GetRewardCreditsEX() {
    return 70 * baseCleared;
}

void Quest_RebelSweep::CheckCompletion() {
    const auto quest = instance.lock();
    // An instance that no longer exists counts as not complete, and the && keeps encRemain from
    // being read through a null pointer.
    CompleteWhen(quest && quest->encRemain < 1);
}

Quest::NodePtr Quest_RebelSweep::GetInitiateSweepNode(std::int32_t id, ScanCallback callback) {
    auto node = ENode::QN("Perform a clean sweep of the area?");
    EChoice& proceed = node->AddChoice(EChoice("Proceed (cost 2-supplies)"));
    // Above 1 means at least the 2 that the callback spends: with 2 supplies the sweep leaves 0,
    // and with 1 the check fails.
    proceed.check = [] { return RscControl::GetSupplies() > 1; };
    proceed.callback = [callback = std::move(callback)]() -> NodePtr {
        // The supplies go before the page is built, so they are spent even when callback is empty
        // and no page follows.
        RscControl::SpendSupplies(2);
        return callback ? callback() : nullptr;
    };
    // Putting the sweep off costs no supplies; the same id goes back on the location, so what is
    // hidden there doesn't change.
    node->AddChoice(EChoice("Later")).callback = [id]() -> NodePtr {
        MarkHere(id);
        return nullptr;
    };
    return node;
}

void Quest_RebelSweep::MarkHere(std::int32_t id) {
    // With no object at the ship's position, nothing is marked.
    if (SMObject* here = SMControl::GetCurrentSMObject()) here->SetQuest(id, false);
}

}  // namespace Korvane
