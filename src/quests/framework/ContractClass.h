#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"

#include <cstdint>

namespace Korvane {

// Which companies a contract is offered to, by the side they have joined.
enum class OfferTo { Anyone, NotAlliance, NotFederation, JoinedSide, NoSide };

// Marks a faction's contract: after it the registry makes no separate offer to join a side.
inline constexpr bool kFactionQuest = true;

// A contract as the registry offers it: its identity (ContentClass), offered only while never
// offered before and while the company's side allows it. A contract states its id, whom it is
// offered to, whether a faction gives it, and its name:
//
//     class Quest_Name : public ContractClass<Quest_Name, 24, OfferTo::JoinedSide> { ... };
template <class Self, std::int32_t Id, OfferTo offerTo, bool factionQuest = false>
class ContractClass : public ContentClass<Self, Quest, Id> {
public:
    bool IsAvailable() override { return this->count < 1 && SideAllows(); }
    bool IsFactionQuest() override { return factionQuest; }

private:
    static bool SideAllows() {
        switch (offerTo) {
            case OfferTo::NotAlliance:
                return !QuestManager::HasJoinAlliance();
            case OfferTo::NotFederation:
                return !QuestManager::HasJoinFederation();
            case OfferTo::JoinedSide:
                return QuestManager::HasJoinFaction();
            case OfferTo::NoSide:
                return !QuestManager::HasJoinFaction();
            case OfferTo::Anyone:
                break;
        }
        return true;
    }
};

}  // namespace Korvane
