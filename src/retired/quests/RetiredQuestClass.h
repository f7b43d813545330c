#pragma once

#include "core/MainControl.h"
#include "quests/framework/QuestManager.h"
#include "retired/RetiredClass.h"
#include "retired/quests/RetiredQuest.h"

#include "platform/Log.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A retired quest script as it would be played: over the identity of RetiredClass (the id it
// is built with, its launch count stored or left to the base) it keeps class-wide whether the
// quest completed, answers whether it is the active quest, and offers it while it was never
// launched. A script states itself, whether it stores its count, and its values and pages:
//
//     class Quest_Name : public RetiredQuestClass<Quest_Name> { ... };
//     class Quest_Other : public RetiredQuestClass<Quest_Other, RetiredCount::Unstored> { ... };
//
// Each constructor sets rewardCredit; the id comes from the caller.
template <class Self, RetiredCount Kind = RetiredCount::Stored>
class RetiredQuestClass : public RetiredClass<Self, RetiredQuest, Kind> {
public:
    using RetiredClass<Self, RetiredQuest, Kind>::RetiredClass;

    static bool completed;

    // The quest director's active quest is this script.
    static bool IsActive() { return QuestManager::GetActiveQuestID() == Self::ID; }
    // Never launched in this program run.
    static bool _IsAvailable() { return Self::count == 0; }

    bool IsAvailable() override { return _IsAvailable(); }
    void CompleteQuest(bool success) override {
        completed = true;
        Quest::CompleteQuest(success);
    }
};

template <class Self, RetiredCount Kind>
bool RetiredQuestClass<Self, Kind>::completed = content::StartValue(completed, false);

// A retired quest that keeps its object in play (set at launch, and by the quest director
// through SetInstance when it restores the active quest after a load) and ends with a debrief
// one second after its last location is resolved.
template <class Self>
class RetiredQuestInPlay : public ClassInstance<Self, RetiredQuestClass<Self>> {
public:
    using ClassInstance<Self, RetiredQuestClass<Self>>::ClassInstance;

    // One second of real time, then this quest's debrief as a quest encounter. (The routine
    // itself is the base's: a coroutine of a class template is more than the sanitiser build's
    // compiler can place.)
    engine::Routine CompleteEncRoutine() {
        return RetiredQuest::DebriefAfterASecond(this->weak_from_this(), Self::ID);
    }

protected:
    // The completion check: while the script is the active quest and done, the object in
    // play's completion routine runs; otherwise nothing happens.
    static void CompleteWhen(bool done) {
        if (!RetiredQuestClass<Self>::IsActive() || !done) return;
        const auto quest = Self::instance.lock();
        if (!quest) {
            engine::Log::Warning("retired quest " + std::to_string(Self::ID) +
                                 ": done, but no object in play to debrief");
            return;
        }
        MainControl::RunRoutine(quest->CompleteEncRoutine());
    }
};

}  // namespace Korvane
