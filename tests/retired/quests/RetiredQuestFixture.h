#pragma once

#include "core/MainControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"

#include "quests/contracts/ContractFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// A retired quest played as the quest director plays a contract, in its own fresh sector of
// the real game scene. No registry builds a retired quest, so the test builds it with the index
// of a registry slot and puts it in that slot for the run; the director then takes it, makes the
// sector from its layout and launches it, and the briefing is open when Take returns.
class RetiredQuestTest : public ContractTest {
protected:
    // The slot the retired quest borrows.
    static constexpr std::int32_t kSlot = 5;

    template <class T>
    std::shared_ptr<T> Build(std::int32_t idx = kSlot) {
        auto quest = std::make_shared<T>(idx);
        QuestManager::questList.at(static_cast<std::size_t>(idx)) = quest;
        return quest;
    }
    // Built, taken as the second quest of the campaign and launched in a new sector.
    template <class T>
    std::shared_ptr<T> TakeRetired(std::int32_t idx = kSlot) {
        auto quest = Build<T>(idx);
        QuestManager::completedQuest = {0};
        QuestManager::SetQuestStage(0);
        MainControl::startNewGame = false;
        QuestManager::StartNewQuest(idx);
        SMControl::GenerateMap(0.1f);
        EXPECT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        return quest;
    }
    // The briefing read to its end and put away by its one choice, or by continuing.
    std::vector<std::string> ReadBriefing() {
        std::vector<std::string> pages = walker.ReadPages();
        const auto labels = walker.Labels();
        if (labels.size() == 1)
            walker.Pick(labels[0]);
        else if (labels.empty())
            walker.Continue();
        return pages;
    }

    // The ship stands at a floating object and the player investigates it or uses the Quest
    // action there.
    bool VisitObject(SMObject& obj) {
        SMControl::instance->currentSMObject = &obj;
        return walker.QuestAction(obj);
    }
    static SMLocation* PlaceWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    static std::vector<std::int32_t> MarkedIndices() {
        std::vector<std::int32_t> out;
        const auto& list = SMControl::GetLocationList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->HasQuest()) out.push_back(static_cast<std::int32_t>(i));
        return out;
    }
    // Every page of the nodes that follow one another without choices, to the window's close
    // or the next choices.
    std::vector<std::string> PagesToTheEnd() {
        std::vector<std::string> pages;
        for (int step = 0; step < 10 && walker.IsOpen(); ++step) {
            for (const auto& p : walker.ReadPages()) pages.push_back(p);
            if (!walker.Choices().empty()) break;
            walker.Continue();
        }
        return pages;
    }
    // A choice that starts a battle, the battle left and its result reported back.
    bool FightTo(const std::string& choice, bool won) {
        if (!walker.Pick(choice)) return false;
        if (!MainControl::IsInBattle()) {
            ADD_FAILURE() << choice << " started no battle";
            return false;
        }
        LeaveBattle();
        return walker.FeedBattleResult(won ? 0 : 1);
    }
};

}  // namespace Korvane
