// The headless player's company actions, each through the real windows of a new campaign's
// game scene with pushed input, checked by its effect: a wreck restored for its parts, a module
// or weapon fitted from the inventory, a research or build queued and paid, a course paid, the
// perk pop-up answered, and the day's save through the pause menu written into a manual slot
// that a fresh program then loads as it was saved; an iron-man campaign keeps to its own slot.
#include "assets/GameSceneBuilder.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/BattleGenerator.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "save/SaveSlot.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIShop.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include "support/CompanyActions.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/RoundTrip.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using testing::CompanyActions;

constexpr float kFrame = 0.02f;

class CompanyActionsTest : public KorvaneTest {
protected:
    // A new campaign's game scene (or a load of `slot`), the opening briefing put away and the
    // tutorial pages off; false without a window for the pushed input.
    bool OpenGame(bool newGame, std::int32_t slot, std::uint32_t seed) {
        testing::FreshProgram(seed, kFrame);
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
        if (!testing::PushedInput::Install()) return false;
        engine::HeadlessPlatform::Install();
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = slot;
        GameSceneBuilder::Build();
        Step(kFrame);
        EXPECT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 10.0f, kFrame));
        if (newGame) {
            EXPECT_TRUE(
                RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
            Korvane_UI::UIEncounter::Hide();
        }
        RunFor(0.3f, kFrame);
        Korvane_UI::UITutorial::SetShowTutorial(false);
        Korvane_UI::UITutorial::Hide();
        return true;
    }

    CompanyActions Actions(std::uint32_t seed) {
        return CompanyActions(seed, [this] { Step(kFrame); });
    }

    // The action repeated with fresh seeds until `done` holds (a seeded policy may pass once).
    void Until(const std::function<void(CompanyActions&)>& act,
               const std::function<bool(const CompanyActions::Counts&)>& done) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            CompanyActions a = Actions(seed);
            act(a);
            if (HasFailure()) return;
            if (done(a.counts)) return;
        }
        ADD_FAILURE() << "twelve seeds never took the action";
    }

    void TearDown() override {
        for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
        KorvaneTest::TearDown();
    }

    std::vector<std::string> errors;
};

TEST_F(CompanyActionsTest, TheHangarRestoresAWreckForTwentyParts) {
    if (!OpenGame(true, 0, 41)) GTEST_SKIP() << "no window";
    RscControl::ResetValue(500, 45, 40);
    M::GetPlayerUnit(1)->status = -1.0f;
    CompanyActions a = Actions(3);
    a.Hangar();
    EXPECT_EQ(a.counts.restores, 1);
    EXPECT_GT(M::GetPlayerUnit(1)->status, 0.0f);
    EXPECT_EQ(RscControl::GetParts(), 25);
}

TEST_F(CompanyActionsTest, TheHangarFitsABetterModuleOrWeaponFromTheInventory) {
    if (!OpenGame(true, 0, 42)) GTEST_SKIP() << "no window";
    // Spares for every mech of the roster: the first-tier modules and the second-tier weapons.
    for (const auto& m : M::GetTemplateUnitModuleList())
        if (m->GetTier() == 1) m->Gain(1);
    for (const auto& w : M::GetTemplateUnitWeaponList())
        if (w->GetTier() == 2) w->Gain(1);
    std::vector<std::vector<std::shared_ptr<KVUnitModule>>> modulesBefore;
    std::vector<std::shared_ptr<KVUnitWeapon>> weaponsBefore;
    for (const auto& m : M::GetPlayerUnitList())
        if (m) {
            modulesBefore.push_back(m->moduleList);
            weaponsBefore.push_back(m->weapon);
        }
    Until([](CompanyActions& a) { a.Hangar(); },
          [](const CompanyActions::Counts& c) { return c.refits > 0; });
    // Some mech carries equipment it did not carry before.
    int changed = 0;
    std::size_t k = 0;
    for (const auto& m : M::GetPlayerUnitList())
        if (m) {
            changed += m->moduleList != modulesBefore[k] || m->weapon != weaponsBefore[k];
            ++k;
        }
    EXPECT_GE(changed, 1);
}

TEST_F(CompanyActionsTest, TheWorkshopQueuesAResearchOrABuildItPaysFor) {
    if (!OpenGame(true, 0, 43)) GTEST_SKIP() << "no window";
    RscControl::ResetValue(5000, 500, 40);
    Until([](CompanyActions& a) { a.Workshop(); },
          [](const CompanyActions::Counts& c) { return c.researches + c.builds > 0; });
    EXPECT_GE(KVWorkshop::GetResearchItemList().size() + KVWorkshop::GetWorkItemList().size(), 1u);
}

TEST_F(CompanyActionsTest, TheCrewBoardPaysForACourseAndAFinishedCourseGetsItsPerk) {
    if (!OpenGame(true, 0, 44)) GTEST_SKIP() << "no window";
    RscControl::ResetValue(5000, 50, 40);
    Until([](CompanyActions& a) { a.Crew(); },
          [](const CompanyActions::Counts& c) { return c.trainings > 0; });
    const auto member = KVCrewManager::GetCrewInTraining();
    ASSERT_TRUE(member);
    // The course ends on a perk level: the board offers the choice, the player takes one.
    member->trainingLevel = 0;
    KVCrewManager::trainingDuration = 1;
    KVCrewManager::NewMinuteQ();
    ASSERT_EQ(KVCrewManager::GetCrewTrained(), member);
    const std::size_t perks = member->perkList.size();
    CompanyActions a = Actions(5);
    a.Crew();
    EXPECT_EQ(a.counts.perks, 1);
    EXPECT_EQ(member->perkList.size(), perks + 1);
    EXPECT_EQ(KVCrewManager::GetCrewTrained(), nullptr);
}

TEST_F(CompanyActionsTest, TheCrewBoardDragsAnUnassignedMemberIntoADepartment) {
    if (!OpenGame(true, 0, 45)) GTEST_SKIP() << "no window";
    // Every member but two put in a department with room or left out of the board, so the
    // drag takes one of the two: one calm, one under too much strain to move.
    ASSERT_GE(KVCrewManager::GetCrewCount(), 2);
    const auto calm = KVCrewManager::GetCrew(0), strained = KVCrewManager::GetCrew(1);
    for (const auto& member : KVCrewManager::GetUnassignedCrewList())
        if (member != calm && member != strained) KVCrewManager::RemoveCrew(member);
    KVCrewManager::RemoveCrewAssignment(calm);
    KVCrewManager::RemoveCrewAssignment(strained);
    ASSERT_EQ(KVCrewManager::GetUnassignedCrewList().size(), 2u);
    calm->stress = 0.0f;
    strained->stress = 101.0f;
    Until([](CompanyActions& a) { a.Crew(); },
          [](const CompanyActions::Counts& c) { return c.assignments > 0; });
    EXPECT_NE(calm->assignment, _CrewAssignment::None);
    EXPECT_EQ(strained->assignment, _CrewAssignment::None);
}

TEST_F(CompanyActionsTest, TheShopSellsAnItemForItsPriceAndBuysASpareBack) {
    if (!OpenGame(true, 0, 48)) GTEST_SKIP() << "no window";
    // The ship flies to the nearest station, which keeps a module shop; the company holds
    // spares to sell.
    ASSERT_GT(SMControl::GetLocationCount(), 0);
    SMLocation* here = nullptr;
    float best = 0.0f;
    for (const auto& loc : SMControl::GetLocationList())
        if (SMLocation* l = loc.Get()) {
            const float d = glm::distance(l->GetPos(), SMControl::GetPlayerT()->Position());
            if (!here || d < best) here = l, best = d;
        }
    ASSERT_NE(here, nullptr);
    SMControl* map = SMControl::GetInstance();
    engine::Transform* t = &here->GetTransform();
    map->destT = t;
    SMConnector::SetDestination(t);
    SMControl::SetupDestSaveInfo(here->GetObject().Layer(), t);
    map->reached = false;
    TimeControl::ResumeGame();
    ASSERT_TRUE(RunUntil([&] { return map->reached && SMControl::GetCurrentSMObject() == here; },
                         30.0f, kFrame))
        << "the ship did not reach the station";
    if (!here->HasShop()) here->InitShop(static_cast<std::int32_t>(_ShopItemType::module));
    RunFor(0.2f, kFrame);
    ASSERT_FALSE(here->GetShop()->GetItemList().empty());
    for (const auto& m : M::GetTemplateUnitModuleList())
        if (m->GetTier() == 1) m->Gain(1);
    RscControl::ResetValue(5000, 50, 40);
    int buys = 0, sells = 0;
    Until(
        [&](CompanyActions& a) {
            a.Shop();
            buys += a.counts.buys;
            sells += a.counts.sells;
        },
        [&](const CompanyActions::Counts&) { return buys > 0 && sells > 0; });
    EXPECT_FALSE(Korvane_UI::UIShop::IsShowing());
}

TEST_F(CompanyActionsTest, TheDaysSaveThroughThePauseMenuLoadsBackAsSaved) {
    if (!OpenGame(true, 0, 45)) GTEST_SKIP() << "no window";
    RscControl::ResetValue(777, 33, 44);
    CompanyActions a = Actions(7);
    std::int32_t slot = 0;
    // Twice, so that the second save may meet a slot that holds one and confirm over it.
    for (int day = 0; day < 2 && !HasFailure(); ++day) slot = a.EveryGameDay();
    ASSERT_EQ(a.counts.saves, 2);
    ASSERT_TRUE(SaveSlot::IsManual(slot));
    const auto bytes = engine::Files::ReadAll(SaveLoad::GetFilePath(SaveLoad::GetFileName(slot)));
    ASSERT_TRUE(bytes);
    std::string why;
    const auto saved = SaveLoad::Deserialise(*bytes, why);
    ASSERT_TRUE(saved) << why;

    // The next program loads the slot as the load screen does.
    ASSERT_TRUE(OpenGame(false, slot, 46));
    EXPECT_EQ(RscControl::GetCredits(), 777);
    const std::vector<std::string> diff = testing::Differences(*saved, KVSaveData(true));
    EXPECT_TRUE(diff.empty()) << diff.size() << " fields differ, first " << diff[0];
}

TEST_F(CompanyActionsTest, AnIronManCampaignKeepsToItsOwnAutomaticSlot) {
    if (!OpenGame(true, 0, 47)) GTEST_SKIP() << "no window";
    // The opening's automatic saves written first: each makes slot 0 current once it is.
    SaveLoad::Flush();
    MainControl::SetIronMan(true);
    KVSave::NewCurrentSlotID(4);  // the slot the new iron-man campaign chose
    std::vector<bool> before;
    for (int s = SaveSlot::kFirstManual; s <= SaveSlot::kLastManual; ++s)
        before.push_back(KVSave::IsSaveExist(s));
    CompanyActions a = Actions(8);
    EXPECT_EQ(a.EveryGameDay(), 4);
    EXPECT_EQ(a.counts.saves, 0);
    // The hourly save writes the campaign's own slot, which the day's reload then reads.
    KVSave::Save();
    SaveLoad::Flush();
    EXPECT_TRUE(KVSave::IsSaveExist(4));
    EXPECT_TRUE(KVSave::IsIronman(4));
    for (int s = SaveSlot::kFirstManual; s <= SaveSlot::kLastManual; ++s)
        if (s != 4) {
            EXPECT_EQ(KVSave::IsSaveExist(s), before[static_cast<std::size_t>(s - 1)]) << s;
        }
}

TEST_F(CompanyActionsTest, ABadlyDamagedUnitRetreatsThroughTheHudsQuestion) {
    if (!OpenGame(true, 0, 49)) GTEST_SKIP() << "no window";
    // A battle to the player's first turn, as the hangar's launch starts it.
    Korvane_UI::UIStarmap::Hide();
    Korvane_UI::UIHUB::HideForBattle();
    BattleGenerator::GenerateHostile(1, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f});
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    const auto ready = [] {
        const Korvane_UI::UIBattleHUD* hud = Korvane_UI::UIBattleHUD::instance.Get();
        return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn() &&
               TurnControl::ClearToProceed() && hud && hud->enableInput &&
               hud->canvasGroup->Alpha() >= 1.0f && GameControl::GetSelectedUnit();
    };
    ASSERT_TRUE(RunUntil(ready, 15.0f, kFrame));
    // Turn six, the selected unit at a quarter of its hull.
    TurnControl::SetTurnCounter(6);
    Unit* unit = GameControl::GetSelectedUnit();
    unit->HP = unit->HPFull / 4.0f;
    Korvane_UI::UIBattleHUD::UpdateDisplay();
    Step(kFrame);
    const engine::Ref<Unit> leaving(unit);
    int retreats = 0;
    for (std::uint32_t seed = 1; seed <= 12 && retreats == 0 && !HasFailure(); ++seed) {
        CompanyActions a = Actions(seed);
        a.InBattle();
        retreats += a.counts.retreats;
        // A unit is weighed once per player: a unit kept in the battle stays selected.
    }
    ASSERT_EQ(retreats, 1);
    EXPECT_TRUE(!leaving || leaving->HasLeftBattle());
    // A unit in good repair is never sent away.
    Unit* next = GameControl::GetSelectedUnit();
    if (next && !next->HasLeftBattle() && ready()) {
        next->HP = next->HPFull;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            CompanyActions a = Actions(seed);
            EXPECT_FALSE(a.InBattle());
        }
    }
}

}  // namespace
}  // namespace Korvane
