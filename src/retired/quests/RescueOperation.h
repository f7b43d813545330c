#pragma once

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/RetiredQuestClass.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Korvane {

// The shape of the two "Rescue Operation" contracts: quest encounters hidden behind the first
// of the sector's distress signals, one rescue counted for each signal resolved (successful or
// not), and the liaison's debrief one second after the last, with a bonus of 120 credits when
// nobody was lost. A contract states its side, texts, sector and encounter list, and in
// `signals` how many encounters its list holds: that many signals are marked, with ids 0 up.
template <class Self>
class RescueOperation : public RetiredQuestInPlay<Self> {
public:
    using RetiredQuestInPlay<Self>::RetiredQuestInPlay;

    // Signals still to resolve, and the rescues that failed; the two progress caches.
    static std::int32_t rescueRemain;
    static std::int32_t rescueFailed;

    std::string GetName() override { return "Rescue Operation"; }

    void Launch() override {
        this->SetInstance();
        Self::count += 1;
        rescueRemain = Self::signals;
        rescueFailed = 0;
        // Only signals that exist carry an encounter; a sector with fewer counts fewer rescues.
        const SMControl::FloatingList& distress = SMControl::GetDistressList();
        const auto marked =
            std::min<std::int32_t>(Self::signals, static_cast<std::int32_t>(distress.size()));
        if (marked < Self::signals) {
            engine::Log::Warning(this->GetName() + ": " + std::to_string(Self::signals) +
                                 " distress signals wanted, the sector has " +
                                 std::to_string(distress.size()));
            rescueRemain = marked;
        }
        for (std::int32_t i = 0; i < marked; ++i)
            if (SMFloatingObject* signal = distress[static_cast<std::size_t>(i)].Get())
                signal->SetQuest(i, true);
        EncManager::OnEncounter(this->GetInitNode());
        this->PopulateEncounterList();
    }

    std::int32_t GetDistressCount() override { return 5; }

    std::int32_t GetProgressCache1() override { return rescueRemain; }
    std::int32_t GetProgressCache2() override { return rescueFailed; }
    void SetProgressCache1(std::int32_t val) override { rescueRemain = val; }
    void SetProgressCache2(std::int32_t val) override { rescueFailed = val; }
    std::int32_t GetRewardCreditsEX() override { return rescueFailed == 0 ? 120 : 0; }

    // One signal resolved.
    static void Rescued(bool success) {
        rescueRemain -= 1;
        if (!success) rescueFailed += 1;
    }
    // The debrief follows once no signal is left, while the contract is the active quest.
    static void CheckCompletion() { RetiredQuestInPlay<Self>::CompleteWhen(rescueRemain < 1); }

protected:
    // The remaining count as the objective line shows it, after the contract's own text.
    static std::string Remaining() {
        return " - " + std::to_string(rescueRemain) + " remaining" + QuestManager::GetTimerDesp();
    }

    // The liaison's debrief: the contract's thanks and bonus when nobody was lost, else the
    // same regrets for either side; the contract completes when it is closed.
    Quest::NodePtr Debrief(const std::string& allSaved, const std::string& thanks) {
        auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
        if (rescueFailed < 1) {
            node->AddText(allSaved);
            node->AddText(thanks);
        } else {
            node->AddText("I was informed that you didn't manage to save them all. ");
            node->AddText(
                "It is a disappointment, but we thank you all the same for your effort."
                "\n\nYou will get your payment as soon as this conversation is terminated.");
        }
        node->callback = [self = this->weak_from_this()]() -> Quest::NodePtr {
            if (auto quest = self.lock()) quest->CompleteQuest(true);
            return nullptr;
        };
        return node;
    }
};

template <class Self>
std::int32_t RescueOperation<Self>::rescueRemain = content::StartValue(rescueRemain,
                                                                       std::int32_t{0});
template <class Self>
std::int32_t RescueOperation<Self>::rescueFailed = content::StartValue(rescueFailed,
                                                                       std::int32_t{0});

}  // namespace Korvane
