#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The kidnapped executive contract, passed on by Westman: a pirate gang holds a corporation's
// chief executive, and the employer wants kidnappers and hostage dead. One battle at the far
// hideout; then the hostage offers a bribe for his life. Either way the contract succeeds with
// the same pay; a lost battle or "Wait" only marks the hideout again.
// objective1: the job was finished as ordered (1), or the bribe taken or nothing done yet (0).
class Quest_KidnappedCEO : public ContractClass<Quest_KidnappedCEO, 3, OfferTo::Anyone> {
public:
    Quest_KidnappedCEO() { rewardCredit = 200; }

    // The hostage died with his captors.
    static void ObjectiveAchieved();
    static void CheckCompletion();

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // One Westman page when the order was carried out; after a bribe a report page first.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    NodePtr NextNode1();
    NodePtr CompleteEnc2();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
