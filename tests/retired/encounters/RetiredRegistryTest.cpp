// No registry offers a retired script: neither the encounter director's list nor any of the
// quest registry's quests holds one, while each compiles, links and keeps its own identity.
#include "encounters/EncManager.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "retired/encounters/ENC_BoostBattle.h"
#include "retired/encounters/ENC_DeadDrop.h"
#include "retired/encounters/ENC_DeadDropAmbush.h"
#include "retired/encounters/ENC_DeadDropSafe.h"
#include "retired/encounters/ENC_Detour.h"
#include "retired/encounters/ENC_POI_AbandonedDepot.h"
#include "retired/encounters/ENC_POI_Anomaly.h"
#include "retired/encounters/ENC_POI_Smuggler.h"
#include "retired/encounters/ENC_POI_Wreckage.h"
#include "retired/encounters/ENC_PromptCrewAssignment.h"
#include "retired/encounters/ENC_RaiderHunt.h"
#include "retired/encounters/ENC_Rand_UpgradeMech.h"
#include "retired/encounters/ENC_Spy_Ambushed.h"
#include "retired/encounters/ENC_Storm.h"

#include "retired/encounters/RetiredFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

// The name of the retired class an encounter is, or empty.
std::string RetiredName(const Encounter* enc) {
    // A null entry gives the empty name, the same answer as for a script that is not retired.
    if (!enc) return "";
    if (dynamic_cast<const ENC_Storm*>(enc)) return "ENC_Storm";
    if (dynamic_cast<const ENC_Detour*>(enc)) return "ENC_Detour";
    if (dynamic_cast<const ENC_Rand_UpgradeMech*>(enc)) return "ENC_Rand_UpgradeMech";
    if (dynamic_cast<const ENC_BoostBattle*>(enc)) return "ENC_BoostBattle";
    // The cast to the family's base also succeeds for the safe and the ambush kind, so both come
    // back under the base's name. That is enough here, as callers only ask whether the name is
    // empty.
    if (dynamic_cast<const ENC_DeadDrop*>(enc)) return "ENC_DeadDrop";  // and its two kinds
    if (dynamic_cast<const ENC_Spy_Ambushed*>(enc)) return "ENC_Spy_Ambushed";
    if (dynamic_cast<const ENC_PromptCrewAssignment*>(enc)) return "ENC_PromptCrewAssignment";
    if (dynamic_cast<const ENC_POI_AbandonedDepot*>(enc)) return "ENC_POI_AbandonedDepot";
    if (dynamic_cast<const ENC_POI_Anomaly*>(enc)) return "ENC_POI_Anomaly";
    if (dynamic_cast<const ENC_POI_Smuggler*>(enc)) return "ENC_POI_Smuggler";
    if (dynamic_cast<const ENC_POI_Wreckage*>(enc)) return "ENC_POI_Wreckage";
    if (dynamic_cast<const ENC_RaiderHunt*>(enc)) return "ENC_RaiderHunt";
    return "";
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RetiredRegistryTest : public RetiredTest {};

// Works in three steps: RetiredName is first shown to recognise each of the thirteen scripts built
// here, then it is run over the director's list, and last over the encounters of each quest.
// Without the first step, a class forgotten in RetiredName would pass unnoticed in the other two.
// A newly retired class therefore has to be added both there and to this list.
TEST_F(RetiredRegistryTest, NoRegistryHoldsARetiredScript) {
    // The check itself sees every retired class.
    std::vector<std::shared_ptr<Encounter>> all = {Make<ENC_Storm>(),
                                                   Make<ENC_Detour>(),
                                                   Make<ENC_Rand_UpgradeMech>(),
                                                   Make<ENC_BoostBattle>(),
                                                   Make<ENC_DeadDropAmbush>(),
                                                   Make<ENC_DeadDropSafe>(),
                                                   Make<ENC_Spy_Ambushed>(),
                                                   Make<ENC_PromptCrewAssignment>(),
                                                   Make<ENC_POI_AbandonedDepot>(),
                                                   Make<ENC_POI_Anomaly>(),
                                                   Make<ENC_POI_Smuggler>(),
                                                   Make<ENC_POI_Wreckage>(),
                                                   Make<ENC_RaiderHunt>()};
    for (const auto& enc : all) EXPECT_NE(RetiredName(enc.get()), "");

    // The exact size keeps the loop below from passing on an empty or half-filled list. It has to
    // be changed along with the registry when an encounter is added or removed.
    ASSERT_EQ(EncManager::encList.size(), 71u);
    for (std::size_t i = 0; i < EncManager::encList.size(); ++i)
        EXPECT_EQ(RetiredName(EncManager::encList[i].get()), "") << "registry entry " << i;

    // Pinned for the same reason as the director's list: a missing quest would otherwise just go
    // unchecked.
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    std::size_t encounters = 0;
    for (std::size_t q = 0; q < QuestManager::questList.size(); ++q) {
        ASSERT_NE(QuestManager::questList[q], nullptr);
        // The encounters go into one static list shared by all quests, so they have to be looked
        // at before the next quest is asked to fill it.
        QuestManager::questList[q]->PopulateEncounterList();
        for (std::size_t i = 0; i < Quest::encounterList.size(); ++i) {
            ++encounters;
            EXPECT_EQ(RetiredName(Quest::encounterList[i].get()), "")
                << "quest " << q << ", encounter " << i;
        }
    }
    // Guards against quests that fill in nothing, in which case the inner loop would never run and
    // the test would prove nothing.
    EXPECT_GT(encounters, 0u);
    // The list is static and outlives the test, so it is emptied to keep these encounters from
    // staying in it.
    Quest::encounterList.clear();
}

// The id and the count are kept per class rather than per object. Three classes side by side show
// that they do not disturb each other, and a second storm then shows what two objects of one class
// share.
TEST_F(RetiredRegistryTest, EachScriptKeepsTheIdItIsBuiltWithAndItsOwnCount) {
    auto storm = Make<ENC_Storm>(101);
    auto wrecks = Make<ENC_POI_Wreckage>(102);
    auto detour = Make<ENC_Detour>(103);
    EXPECT_EQ(storm->GetID(), 101);
    EXPECT_EQ(wrecks->GetID(), 102);
    EXPECT_EQ(detour->GetID(), 103);
    storm->SetCount(4);
    // The storm's count of 4 must not show up in another class, while the storm's own static
    // member carries it.
    EXPECT_EQ(wrecks->GetCount(), 0);
    EXPECT_EQ(ENC_Storm::count, 4);
    detour->SetCount(4);  // the base's: stores nothing
    EXPECT_EQ(detour->GetCount(), 0);
    // A second object of a class takes the class-wide id along.
    auto another = Make<ENC_Storm>(9);
    // The first storm was built with 101 and now answers 9, because building the second one
    // replaced the id for both.
    EXPECT_EQ(storm->GetID(), 9);
    // Building another storm leaves the count alone, so the new object already reports the 4 set
    // through the first.
    EXPECT_EQ(another->GetCount(), 4);
}

}  // namespace
}  // namespace Korvane
