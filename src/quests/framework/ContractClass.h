#pragma once

#include "core/MainControl.h"
#include "encounters/ContentClass.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

#include "platform/Routine.h"

#include <cstdint>

namespace Korvane {

// Which companies a contract is offered to, by the side they have joined.
enum class OfferTo { Anyone, NotAlliance, NotFederation, JoinedSide, NoSide };

// Marks a faction's contract: after it the registry makes no separate offer to join a side.
inline constexpr bool kFactionQuest = true;

// A contract as the registry offers and the campaign plays it. Over the identity (ContentClass)
// and the object in play (ClassInstance) it keeps class-wide whether the contract completed and
// its two objectives, offers it only while never offered before and while the company's side
// allows it, and gives the two ways a contract finds itself done (at one event, or when no
// place is left) with the one-second wait before the debrief. A contract states its id, whom it
// is offered to, whether a faction gives it, and its name:
//
//     class Quest_Name : public ContractClass<Quest_Name, 24, OfferTo::JoinedSide> { ... };
template <class Self, std::int32_t Id, OfferTo offerTo, bool factionQuest = false>
class ContractClass : public ClassInstance<Self, ContentClass<Self, Contract, Id>> {
public:
    static bool completed;
    static std::int32_t objective1;
    static std::int32_t objective2;

    // The contract is the active quest and not over yet.
    static bool IsActive() {
        return QuestManager::GetActiveQuestID() == Self::ID && !QuestManager::questCompleted;
    }
    // Never offered in this campaign, and the company's side allows it.
    static bool _IsAvailable() { return Self::count == 0 && SideAllows(); }

    bool IsAvailable() override { return _IsAvailable(); }
    bool IsFactionQuest() override { return factionQuest; }

    // A contract that completes on one event: the debrief follows while it is active.
    static void CompleteNow() {
        if (IsActive()) MainControl::RunRoutine(CompleteEncRoutine());
    }
    // A contract that counts places: the debrief once none is left, else (unless told not to)
    // missing markers back.
    static void CompleteWhenCounted(bool replace = true) {
        if (!IsActive()) return;
        if (objective1 < 1) {
            MainControl::RunRoutine(CompleteEncRoutine());
        } else if (const auto quest = Self::instance.lock(); quest && replace) {
            quest->Verify(0);
        }
    }
    // One second of real time, then the debrief of the contract then in play as a quest
    // encounter. (The routine itself is the base's: a coroutine of a class template is more than
    // the sanitiser build's compiler can place.)
    static engine::Routine CompleteEncRoutine() {
        return Contract::DebriefAfterASecond(&InPlay, Self::ID);
    }

    void CompleteQuest(bool success) override {
        completed = true;
        Quest::CompleteQuest(success);
    }

protected:
    std::int32_t Remaining() override { return objective1; }
    void StartCompletion() override {
        if (IsActive()) MainControl::RunRoutine(CompleteEncRoutine());
    }

private:
    static std::shared_ptr<Quest> InPlay() { return Self::instance.lock(); }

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

template <class Self, std::int32_t Id, OfferTo offerTo, bool factionQuest>
bool ContractClass<Self, Id, offerTo, factionQuest>::completed = content::StartValue(completed,
                                                                                     false);
template <class Self, std::int32_t Id, OfferTo offerTo, bool factionQuest>
std::int32_t ContractClass<Self, Id, offerTo, factionQuest>::objective1 =
    content::StartValue(objective1, std::int32_t{0});
template <class Self, std::int32_t Id, OfferTo offerTo, bool factionQuest>
std::int32_t ContractClass<Self, Id, offerTo, factionQuest>::objective2 =
    content::StartValue(objective2, std::int32_t{0});

}  // namespace Korvane
