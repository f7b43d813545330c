#pragma once

#include "core/MainControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

namespace Korvane {

// A later plot step played in its own fresh sector of the real game scene, taken as the
// director offers it: after `completed` quests, by a company that joined side (-1 none, 0 the
// Federation, 1 the Alliance). The briefing is open when Start returns.
class PlotTest : public ContractTest {
protected:
    void Start(std::int32_t idx, std::int32_t completed, std::int32_t side) {
        QuestManager::completedQuest.assign(static_cast<std::size_t>(completed), 0);
        QuestManager::JoinFaction(side);
        QuestManager::GetQuest(idx)->SetCount(1);  // drawn as the offer
        MainControl::startNewGame = false;
        QuestManager::StartNewQuest(idx);
        SMControl::GenerateMap(0.1f);
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
    }
    // Every page of the node on show read, then the choice; false when it is not offered.
    bool ReadAndPick(const std::string& choice) {
        walker.ReadPages();
        return walker.Pick(choice);
    }
    // The node's pages read and its continue pressed.
    void ReadAndContinue() {
        walker.ReadPages();
        walker.Continue();
    }
    // The cutscene shown at completion, then the payout summary; its base and extra.
    struct Paid {
        std::int32_t base = -1, extra = -1;
    };
    Paid CutsceneThenPayout(std::int32_t cutscene) {
        walker.shown.clear();
        walker.PassSeconds(3.0f);
        EXPECT_THAT(walker.shown, ::testing::ElementsAre("cutscene " + std::to_string(cutscene)))
            << "nothing before the cutscene is closed";
        walker.CloseCutscene();
        walker.PassSeconds(5.0f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        if (!summary || walker.shown.size() < 3) {
            ADD_FAILURE() << "no payout after the cutscene";
            return {};
        }
        EXPECT_EQ(walker.shown[1], "banner Contract Completed");
        const Paid paid{summary->base, summary->extra};
        walker.TakePayout();
        return paid;
    }
};

}  // namespace Korvane
