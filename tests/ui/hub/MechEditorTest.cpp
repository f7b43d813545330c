// The mech editor, its equipment list and the colour picker in the game scene of a new
// campaign, pressed as the player presses them.
#include "ui/hub/MechEditorFixture.h"

#include "core/RscControl.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorManager.h"
#include "save/SaveLoad.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIMessage.h"
#include "ui/framework/UI.h"
#include "ui/framework/UITooltip.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIMechStatsDisplay.h"
#include "ui/hub/UIUnitItem.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

#include "support/KorvaneTest.h"

namespace Korvane {
namespace {

using Korvane_UI::UIButton;
using Korvane_UI::UIColorSelect;
using Korvane_UI::UIMechView;

// Each test works on a new campaign's scene with the editor closed. It sets the roster, stock and
// parts straight in the managers, opens the editor with UIMechView::Show, and presses elements
// through Click, so a press passes through the input queue and two frames. Results are read from
// both sides, the texts and states on the screen and the mech, stock and parts behind them. Where
// a test calls an editor callback directly, it passes over the equipment list and its
// confirmation.
class MechEditorTest : public MechEditorFixture<KorvaneTest> {
protected:
    // OpenScene asserts that the editor and the picker exist. When one of those assertions fails
    // inside SetUp, gtest skips the test body, which is why the tests can dereference View() and
    // Picker() without checking them again.
    void SetUp() override {
        KorvaneTest::SetUp();
        OpenScene();
    }
    // The roster holds mechs of chassis 0 exactly in the given slots.
    static void Arrange(const std::vector<int>& slots) {
        // This is a reference to the live roster, so the change takes effect at once. Slots go in
        // unchecked and must lie inside the list. After a call that leaves out slot 0, Mech0() has
        // no mech to give.
        auto& list = KVUnitManager::GetPlayerUnitList();
        for (auto& u : list) u = nullptr;
        for (int s : slots) list[static_cast<std::size_t>(s)] = std::make_shared<KVUnit>(0);
    }
    // Counts how often a clip was played since the history was last cleared. Clips are matched by
    // name, so the cues made in OpenScene need different names. A null clip counts as zero.
    static int Cues(const engine::AudioClipPtr& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::History()) n += clip && p.clip == clip->Name();
        return n;
    }
    // The history runs on across presses. A test that expects an exact number clears it just
    // before the press it measures.
    static int InvalidCues() { return Cues(AudioManager::Instance()->invalidAction); }
    // A button without a Button component counts as not interactable, so a false result alone does
    // not prove that the component was disabled.
    static bool Interactable(const UIButton& b) { return b.button && b.button->Interactable(); }
    // An unavailable entry is recognised by the material set on its icon. An icon in its ordinary
    // look has none.
    static bool Grey(const UIButton& b) { return b.imgIcon && b.imgIcon->Material() != nullptr; }
    // A weapon template made for a mech class, in stock.
    // A weapon template for the mech's class, other than the one fitted, with three in stock.
    static std::shared_ptr<KVUnitWeapon> StockedWeaponFor(const KVUnit& m) {
        // The fitted weapon is passed over because equipping the same item again takes no stock,
        // which would spoil a test that counts it. The template is shared, so its known flag and
        // stock stay changed for the rest of the test.
        for (int id : WeaponsFor(m.GetUnitType())) {
            if (m.weapon && m.weapon->ID == id) continue;
            auto w = KVUnitManager::GetTemplateUnitWeapon(id);
            w->SetKnown(true);
            w->SetStockCount(3);
            return w;
        }
        // The class has no second weapon. Callers must check for null before using the result.
        return nullptr;
    }
};

// ---- the editor -----------------------------------------------------------------------------

TEST_F(MechEditorTest, ConditionShowsPercentOrTheRestorePanel) {
    struct Case {
        float status;
        std::string label;
        bool restorePanel;
    };
    // The panel depends on the sign of the status: -1 brings it up, while 0 still counts as a
    // percentage and reads "0%".
    const std::vector<Case> cases = {{-1.0f, "Damaged", true},
                                     {0.0f, "0%", false},
                                     {0.55f, "55%", false},
                                     {1.0f, "100%", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mech0()->status = c.status;
        UIMechView::Show(0);
        EXPECT_EQ(Text(View().labelStatus), c.label);
        EXPECT_EQ(View().labelStatus->Color(), Korvane_UI::UI::GetStatusColor(c.status));
        EXPECT_EQ(Open(View().restoreTab.Get()), c.restorePanel);
        if (c.restorePanel) {
            // The check above compares with GetStatusColor itself and would follow a change there.
            // This one fixes red as the colour of the damaged state.
            EXPECT_EQ(View().labelStatus->Color(), glm::vec4(1, 0, 0, 1));
            EXPECT_EQ(Text(View().buttonRestore.labelAlt), "Cost 20-Parts");
        }
        UIMechView::Hide();
        Step(kFrame);
    }
}

TEST_F(MechEditorTest, RestoreSpendsTwentyPartsAndMarksAChangeEvenWhenRefused) {
    struct Case {
        int parts;
        bool restored;
        std::string status;
        int partsAfter;
    };
    // The two cases stand on either side of the price of twenty. With 19 parts the press is
    // refused and 19 remain; with 20 the mech comes back at "20%" and 20 - 20 = 0 parts are left.
    for (const Case& c : std::vector<Case>{{19, false, "Damaged", 19}, {20, true, "20%", 0}}) {
        SCOPED_TRACE(c.parts);
        RscControl::ResetValue(100, c.parts, 25);
        Mech0()->status = -1.0f;
        UIMechView::Show(0);
        // At 0.02 s a frame this gives the window fifteen frames to finish opening before it is
        // pressed. The click-through at the end checks for full opacity after the same wait.
        RunFor(0.3f, kFrame);
        // Clearing here makes the count before the press zero, so the refused case must give
        // exactly one invalid cue and the paid one none.
        engine::Audio::ClearHistory();
        const int invalid = 0;
        Click(View().buttonRestore);
        EXPECT_TRUE(View().changed);
        EXPECT_EQ(Text(View().labelStatus), c.status);
        EXPECT_EQ(RscControl::GetParts(), c.partsAfter);
        EXPECT_EQ(Open(View().restoreTab.Get()), !c.restored);
        EXPECT_EQ(InvalidCues(), invalid + (c.restored ? 0 : 1));
        UIMechView::Hide();
        RunFor(0.3f, kFrame);
    }
}

TEST_F(MechEditorTest, PowerUnitUpgradesByFourUpToLevelThree) {
    struct Step_ {
        int parts;
        bool asked;
        std::string message;  // the feed's text when refused
        int levelAfter;
        int powerGain;
    };
    Mech0()->powerLevel = 1;
    // Setting powerLevel does not by itself bring the power into line. The stats are worked out
    // again here, so that the gains below are measured from a true level 1.
    Mech0()->OnEquipModule();
    // The steps build on each other, each starting from the level the one before left: 1 to 2,
    // refused at 2, 2 to 3 with exactly the price in hand, then nothing more at 3. Reordering them
    // changes what they test.
    const std::vector<Step_> path = {
        {80, true, "", 2, 4},
        {19, true, "Insufficient Parts", 2, 0},
        {20, true, "", 3, 4},
        {80, false, "Mech's power unit is already at max level", 3, 0},
    };
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    for (const Step_& s : path) {
        SCOPED_TRACE(s.levelAfter);
        // The parts are set anew for each step, so the amount left depends on this step alone: 80
        // becomes 60 after an upgrade, and 19 stays 19 after a refusal.
        RscControl::ResetValue(100, s.parts, 25);
        const int power = Mech0()->power;
        Click(View().powerLevelButton);
        EXPECT_EQ(Korvane_UI::UIPopUp::IsOn(), s.asked);
        // A shortage of parts does not stop the question; with 19 parts the refusal comes after
        // Confirm. At the top level no question appears, and Confirm must be skipped because it
        // asserts an open pop-up.
        if (s.asked) {
            EXPECT_EQ(Question(),
                      "Upgrade this mech power unit for <B><I><color=#ffe1afff>20-parts</color>"
                      "</I></B>?\n\nThis will increase the mech power capacity by 4");
            Confirm();
        }
        EXPECT_EQ(Mech0()->powerLevel, s.levelAfter);
        EXPECT_EQ(Mech0()->power, power + s.powerGain);
        EXPECT_EQ(RscControl::GetParts(), s.parts - (s.powerGain ? 20 : 0));
        // An empty message means that the feed is not looked at in this step, not that it must be
        // empty.
        if (!s.message.empty()) {
            EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(), s.message);
        }
    }
    // The power survives the mech being rebuilt from its chassis.
    const int power = Mech0()->power;
    Mech0()->OnEquipModule();
    EXPECT_EQ(Mech0()->power, power);
    EXPECT_FALSE(View().changed) << "an upgrade does not call for the iron-man save";
}

TEST_F(MechEditorTest, WeaponKindTextsAndColoursFollowTheMechClass) {
    struct Case {
        int chassis;
        std::string text;
        glm::vec4 colour;
    };
    // A chassis of each class, with the weapon its class carries.
    const std::vector<Case> cases = {
        {3, "Energy Weapon", {0.4f, 1, 0.4f, 1}},
        {1, "Kinetic Weapon", {1, 0.4f, 0, 1}},
        {2, "Tactical Weapon", {0.3f, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KVUnitManager::GetPlayerUnitList()[0] = std::make_shared<KVUnit>(c.chassis);
        // Show is called again without a Hide in between, so it also has to refresh an editor that
        // is already open. Mech0() looks the slot up on each call and therefore gives the mech
        // just put there.
        UIMechView::Show(0);
        EXPECT_EQ(Text(View().weaponButton.labelAlt), c.text);
        EXPECT_EQ(View().weaponButton.labelAlt->Color(), c.colour);
        EXPECT_EQ(Text(View().weaponButton.label), Mech0()->weapon->name);
    }
}

TEST_F(MechEditorTest, AbilitiesEndWithTheWeaponsTintedOrange) {
    UIMechView::Show(0);
    const KVUnit& m = *Mech0();
    ASSERT_TRUE(m.weapon && m.weapon->ability);
    // The weapon's ability takes the entry right after the mech's own. With three mech abilities n
    // is 4, and entry 3 is the weapon's.
    const std::size_t n = m.abilityList.size() + 1;
    EXPECT_EQ(View().unitAbilityCount, static_cast<int>(n));
    ASSERT_GE(View().abilityItemList.size(), n);
    // The loop runs past n on purpose: leftover entries must have the plain tint, no text and no
    // icon, or a mech with fewer abilities would show those of the one before.
    for (std::size_t i = 0; i < View().abilityItemList.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& entry = View().abilityItemList[i];
        const bool weapon = i + 1 == n;
        EXPECT_EQ(entry.imgRoot->Color(),
                  weapon ? glm::vec4(1, 0.5882353f, 0, 0.5f) : glm::vec4(1, 1, 1, 0.21f));
        const std::string name = i < m.abilityList.size() ? m.abilityList[i]->name
                                 : weapon                 ? m.weapon->ability->name
                                                          : "";
        EXPECT_EQ(Text(entry.label), name);
        EXPECT_EQ(entry.imgIcon->IsEnabled(), i < n);
    }
    // Hovering the weapon's ability shows its description and cooldown.
    Hover(*View().abilityItemList[n - 1].rootObj);
    // The tooltip needs a few frames of steady hovering before it shows; 0.1 s gives it five.
    RunFor(0.1f, kFrame);
    EXPECT_NE(Text(Korvane_UI::UITooltip::instance->label).find("<I>cooldown:"), std::string::npos);
}

TEST_F(MechEditorTest, ModuleButtonsBeyondTheChassisSlotsStayEmptyAndIgnorePresses) {
    // Chassis with two, three and four module slots.
    for (int chassis : {2, 0, 1}) {
        SCOPED_TRACE(chassis);
        KVUnitManager::GetPlayerUnitList()[0] = std::make_shared<KVUnit>(chassis);
        const std::size_t slots = Mech0()->moduleList.size();
        UIMechView::Show(0);
        RunFor(0.3f, kFrame);
        ASSERT_GE(View().moduleButtonList.size(), slots);
        for (std::size_t i = 0; i < View().moduleButtonList.size(); ++i) {
            const UIButton& b = View().moduleButtonList[i];
            EXPECT_EQ(Text(b.label), i < slots ? "Empty" : "");
            EXPECT_EQ(Interactable(b), i < slots);
            EXPECT_FALSE(b.imgIcon->IsEnabled());
        }
        // A chassis that uses the whole row has no spare button to press. Otherwise the last
        // button is sure to lie beyond the mech's slots.
        if (slots < View().moduleButtonList.size()) {
            Click(View().moduleButtonList.back());
            EXPECT_FALSE(Open(List().thisObj.Get())) << "a disabled slot ignores presses";
        }
        UIMechView::Hide();
        RunFor(0.3f, kFrame);
    }
}

// Guards the chassis data against the scene: a chassis given more module slots than the editor has
// buttons fails here. The units are temporaries made for their slot count and do not enter the
// roster.
TEST_F(MechEditorTest, TheLargestChassisFindsAButtonForEverySlot) {
    std::size_t largest = 0;
    for (int id = 0; id < KVUnit::typeLimit; ++id)
        if (id != 5) largest = std::max(largest, KVUnit(id).moduleList.size());
    EXPECT_GE(View().moduleButtonList.size(), largest);
}

TEST_F(MechEditorTest, NextAndPreviousSkipEmptySlotsAndWrap) {
    struct Case {
        std::vector<int> occupied;
        int from;
        int next;
        int prev;
    };
    // With mechs in 2, 5 and 9, Next from 9 runs off the end and comes round to 2, while Previous
    // from 9 passes over 8, 7 and 6 and stops at 5.
    const std::vector<Case> cases = {
        {{6}, 6, 6, 6},        // a lone mech stays
        {{0, 13}, 13, 0, 0},   // from the last slot on to the first
        {{0, 13}, 0, 13, 13},  // and back
        {{2, 5, 9}, 5, 9, 2},  // empty slots skipped
        {{2, 5, 9}, 9, 2, 5}, {{2, 5, 9}, 2, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Arrange(c.occupied);
        UIMechView::Show(c.from);
        Click(View().buttonNext);
        EXPECT_EQ(View().currentIndex, c.next);
        // Next has moved the index, so it is put back for Previous to start from the same slot. In
        // the case {0, 13} from 0, Previous would otherwise start at 13 and end at 0 instead of
        // the expected 13.
        View().currentIndex = c.from;
        Click(View().buttonPrev);
        EXPECT_EQ(View().currentIndex, c.prev);
    }
    // An empty slot does not open the editor.
    Arrange({1});
    // The editor is still open from the last case. Without closing it, IsOn() would say nothing
    // about whether Show(4) was refused.
    UIMechView::Hide();
    RunFor(0.3f, kFrame);
    UIMechView::Show(4);
    EXPECT_FALSE(UIMechView::IsOn());
}

TEST_F(MechEditorTest, NextMechClosesTheListAndShowsTheOther) {
    Arrange({0, 1});
    KVUnitManager::GetPlayerUnit(1)->name = "Second";
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().weaponButton);
    ASSERT_TRUE(Open(List().thisObj.Get()));
    Click(View().buttonNext);
    // The entries were judged against the first mech's class and power, so the list may not stay
    // open over another mech.
    EXPECT_FALSE(Open(List().thisObj.Get()));
    EXPECT_EQ(Text(View().labelName), "Second");
    EXPECT_EQ(View().lbFieldName->GetText(), "Second");
}

TEST_F(MechEditorTest, RenamingEndsInTheMechsName) {
    UIMechView::Show(0);
    View().lbFieldName->SetText("Ironclad");
    // SetText alone changes what the field shows. The rename hangs on the end of editing, which is
    // raised by hand here because no keyboard input is driven.
    View().lbFieldName->EditingEnded().Raise("Ironclad");
    EXPECT_EQ(Mech0()->name, "Ironclad");
    EXPECT_FALSE(View().changed);
}

TEST_F(MechEditorTest, TheSameItemTwiceTakesNoStock) {
    UIMechView::Show(0);
    const auto weapon = StockedWeaponFor(*Mech0());
    ASSERT_TRUE(weapon);
    // The callback is called directly, without list or confirmation. The stock goes from 3 to 2 at
    // the first call and stays at 2 at the second, since the weapon is already in place.
    View().OnEquipWeapon(weapon);
    EXPECT_EQ(weapon->StockCount(), 2);
    View().OnEquipWeapon(weapon);
    EXPECT_EQ(weapon->StockCount(), 2);

    const auto module = KVUnitManager::GetTemplateUnitModule(0);
    module->SetKnown(true);
    module->SetStockCount(2);
    // The module callback is not told a slot; it fits the module into the one this index names, so
    // the index must be set first.
    View().currentModSlotIdx = 1;
    View().OnEquipModuleCallback(module);
    View().OnEquipModuleCallback(module);
    EXPECT_EQ(module->StockCount(), 1);
    EXPECT_EQ(Mech0()->moduleList[1], module);
}

TEST_F(MechEditorTest, ClosingSavesAnIronManCampaignOnlyAfterAMarkedChange) {
    struct Case {
        bool ironMan;
        bool equip;
        int saves;
    };
    // A save needs both conditions. The second case is an iron-man campaign without a change, the
    // third a change without iron-man, and neither may save.
    for (const Case& c : std::vector<Case>{{true, true, 1}, {true, false, 0}, {false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.ironMan) + std::to_string(c.equip));
        MainControl::SetIronMan(c.ironMan);
        UIMechView::Show(0);
        if (c.equip) {
            View().currentModSlotIdx = 0;
            // The cases share one mech, and the first leaves module 1 in slot 0. The last one
            // takes module 2, so that it makes a real change and not a repeat of the item in
            // place.
            const auto module = KVUnitManager::GetTemplateUnitModule(c.ironMan ? 1 : 2);
            module->SetStockCount(1);
            View().OnEquipModuleCallback(module);
        }
        // Counted right before Hide, so that a save made earlier in the case is not taken for one
        // made by closing.
        const int before = AutoSaves();
        UIMechView::Hide();
        EXPECT_EQ(AutoSaves(), before + c.saves);
        RunFor(0.3f, kFrame);
    }
}

TEST_F(MechEditorTest, ScrapRemovesTheMechAndCreditsPartsBeforeTheIronManSave) {
    MainControl::SetIronMan(true);
    RscControl::ResetValue(100, 30, 25);
    Arrange({0, 1});
    const auto scrapped = Mech0();
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().buttonScrap);
    EXPECT_EQ(Question(), "Scrap this mech for <B><I><color=#ffe1afff>50-parts</color></I></B>?");
    // What the save stored: the roster without the mech, the parts already in (the saves
    // before are told first).
    SaveLoad::Flush();
    // One pair for each save told: whether slot 0 was already empty in the stored data, and the
    // parts stored with it.
    std::vector<std::pair<bool, int>> seenBySave;
    // The stored data is looked at the moment the save's log line arrives. Reading it after the
    // test's steps would show the final state but not whether the mech and the parts were settled
    // before the save.
    const auto listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
        if (line.find("Auto Save...") != std::string::npos)
            seenBySave.emplace_back(SaveLoad::data->UM_PUnitList.at(0).ID == -1,
                                    SaveLoad::data->RSC_Parts);
    });
    // The listener reads this test's locals: it must not outlive them.
    struct Unlisten {
        engine::Log::ListenerId id;
        ~Unlisten() { engine::Log::RemoveListener(id); }
    } unlisten{listener};
    Confirm();
    // Makes the save from the scrapping tell its line now, before the pairs are compared.
    SaveLoad::Flush();
    EXPECT_EQ(KVUnitManager::GetPlayerUnit(0), nullptr);
    EXPECT_EQ(RscControl::GetParts(), 80);
    // The scrap is worth 50, so 30 + 50 = 80. A save made before the credit would have stored
    // {true, 30}, one made before the removal a false, and a second save would add another pair.
    EXPECT_EQ(seenBySave, (std::vector<std::pair<bool, int>>{{true, 80}}));
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(UIMechView::IsOn());
}

TEST_F(MechEditorTest, ItemTooltipsStandAboveLowButtonsAndHangBelowHighOnes) {
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    const auto module = KVUnitManager::GetTemplateUnitModule(0);
    Mech0()->moduleList[0] = module;
    // The weapon button sits in the lower half of the screen, the name field in the upper.
    struct Case {
        const engine::RectTransform* rect;
        glm::vec2 pivot;
    };
    const std::vector<Case> cases = {
        {View().moduleButtonList[0].rectT.Get(), {0, 0}},  // stands on its top right corner
        {View().lbFieldName->GetObject().GetComponent<engine::RectTransform>(), {0, 1}},
    };
    // A tooltip with pivot y 0 has its bottom edge on the element's top right corner, which is
    // corner 2. With pivot y 1 its top edge is on the bottom right corner, corner 3. The height
    // may differ by up to one unit.
    for (const Case& c : cases) {
        View().ShowTooltip(module.get(), c.rect, true);
        RunFor(0.1f, kFrame);
        const auto* tip = Korvane_UI::UITooltip::instance->rectT.Get();
        EXPECT_EQ(tip->Pivot(), c.pivot);
        const glm::vec3 corner = Korvane_UI::UI::GetCorner(c.rect, c.pivot.y == 0 ? 2 : 3);
        EXPECT_NEAR(tip->WorldPosition().y, corner.y, 1.0f);
    }
}

// ---- the equipment list ---------------------------------------------------------------------

TEST_F(MechEditorTest, WeaponContentHeightCountsTheCompatibleWeaponsByRowsOfThree) {
    // At least four weapons of the class are needed, because the largest case takes the first four
    // ids.
    const auto ids = WeaponsFor(Mech0()->GetUnitType());
    ASSERT_GE(ids.size(), 4u);
    struct Case {
        std::size_t known;
        float height;
    };
    UIMechView::Show(0);
    // The heights follow 90 * (known / 3 + 1) in whole numbers: 1 and 2 weapons give 90, 3 and 4
    // give 180.
    for (const Case& c : std::vector<Case>{{4, 180}, {3, 180}, {2, 90}, {1, 90}}) {
        SCOPED_TRACE(c.known);
        // The known weapons of other classes are hidden and not counted.
        std::vector<int> known(ids.begin(), ids.begin() + static_cast<long>(c.known));
        // Weapons of a second class are made known as well: class 3, or class 4 when the mech
        // itself is of class 3. They would raise both the height and the number of entries if they
        // were counted.
        for (int other : WeaponsFor(Mech0()->GetUnitType() == 3 ? 4 : 3)) known.push_back(other);
        KnowWeapons(known, 1);
        Click(View().weaponButton);
        EXPECT_FLOAT_EQ(List().contentRect->Size().y, c.height);
        int shown = 0;
        for (const auto& e : List().itemList) shown += e.rootObj->ActiveSelf();
        EXPECT_EQ(shown, static_cast<int>(c.known));
        // The list is closed so that the next press on the weapon button opens it afresh with the
        // changed catalogue.
        Click(List().cancelButton);
    }
}

TEST_F(MechEditorTest, AWeaponIsEquippedByTwoPressesAndAConfirmation) {
    const auto ids = WeaponsFor(Mech0()->GetUnitType());
    KnowWeapons(ids, 2);
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().weaponButton);
    // Positions in this list match the entries on the screen: item i of the known weapons is drawn
    // by itemList[i]. It has to be fetched after KnowWeapons, which decides what is in it.
    const auto known = KVUnitManager::GetPlayerUnitWeaponList();
    // Not the weapon in place (its own type may be listed).
    int pick = -1;
    // Takes the first weapon that CanEquip clears with 0 and that differs in type from the fitted
    // one; otherwise the later check that the weapon's ID changed could not hold.
    for (std::size_t i = 0; i < known.size() && pick < 0; ++i)
        if (known[i]->ID != Mech0()->weapon->ID && Mech0()->CanEquip(*known[i]) == 0)
            pick = static_cast<int>(i);
    ASSERT_GE(pick, 0);
    const UIButton& entry = List().itemList[static_cast<std::size_t>(pick)];
    Click(entry);
    EXPECT_TRUE(List().selectHighlight->GetObject().ActiveSelf());
    EXPECT_FALSE(Korvane_UI::UIPopUp::IsOn()) << "the first press previews";
    Click(entry);
    EXPECT_EQ(Question(), "Equipping weapon will destroy existing one. Proceed?");
    // Read before Confirm, which replaces the weapon.
    const int oldID = Mech0()->weapon->ID;
    Confirm();
    EXPECT_EQ(Mech0()->weapon, known[static_cast<std::size_t>(pick)]);
    EXPECT_EQ(known[static_cast<std::size_t>(pick)]->StockCount(), 1);
    EXPECT_NE(Mech0()->weapon->ID, oldID);
    EXPECT_TRUE(View().changed && View().weaponChanged);
    EXPECT_FALSE(Open(List().thisObj.Get()));
}

TEST_F(MechEditorTest, RefusalsAtTheSecondPressGiveTheirMessages) {
    struct Case {
        int reason;
        std::string message;
    };
    // Reason 4 gives the cue but no text. Its empty string stands for no message at all, not for
    // one empty message.
    const std::vector<Case> cases = {{1, "You dont have the item"},
                                     {2, "Unit has insufficient power"},
                                     {3, "Incompatible weapon type"},
                                     {4, ""},
                                     {5, "A similar type of item has been equipped"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        messages.clear();
        engine::Audio::ClearHistory();
        const int invalid = 0;
        // The reasons are passed in directly, so no stock, power or class has to be arranged to
        // bring each one about.
        List().UnavailableItem(c.reason);
        EXPECT_EQ(InvalidCues(), invalid + 1);
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.message});
    }
}

TEST_F(MechEditorTest, AStockThatRanOutAfterTheListWasDrawnIsRefusedAtTheSecondPress) {
    const auto module = KVUnitManager::GetTemplateUnitModule(0);
    KnowModules({module->ID}, 1);
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().moduleButtonList[0]);
    const UIButton& entry = List().itemList[0];
    ASSERT_TRUE(Interactable(entry));
    Click(entry);
    // The entry was drawn with one in stock and still takes presses. The second press must
    // therefore check the stock again rather than rely on how the entry looks.
    module->SetStockCount(0);
    messages.clear();
    Click(entry);
    EXPECT_EQ(messages, std::vector<std::string>{"You dont have the item"});
    EXPECT_FALSE(Korvane_UI::UIPopUp::IsOn());
}

TEST_F(MechEditorTest, EntriesThatCannotBeFittedAreDrawnUnavailable) {
    // Slot 0 holds a module; the other modules of its slot type clash in slot 1; one module
    // draws more power than the mech has free; one is out of stock.
    const auto& modules = KVUnitManager::GetTemplateUnitModuleList();
    const auto fitted = modules[0];
    std::shared_ptr<KVUnitModule> clash, free, costly;
    // The modules are chosen by slot type and cost instead of by id, so the test holds while the
    // catalogue has one of each sort. The limits sit around the 5 power left free below: a cost of
    // 2 or less fits, one above 6 does not.
    for (const auto& m : modules) {
        if (m == fitted) continue;
        if (!clash && m->slotType == fitted->slotType) clash = m;
        if (m->slotType == fitted->slotType) continue;
        if (!free && m->powerCost <= 2) free = m;
        if (!costly && m->powerCost > 6) costly = m;
    }
    ASSERT_TRUE(clash && free && costly);
    KnowModules({fitted->ID, clash->ID, free->ID, costly->ID}, 1);
    Mech0()->moduleList[0] = fitted;
    Mech0()->OnEquipModule();
    // Takes away what slot 1 has left and adds 5. With 20 power and 12 of it free, 20 - 12 + 5 =
    // 13 leaves 5 free. This has to follow OnEquipModule, which works the stats out anew.
    Mech0()->power = Mech0()->power - Mech0()->GetPowerRemained(1, 1) + 5;  // 5 free for slot 1
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);

    struct Case {
        std::shared_ptr<KVUnitModule> module;
        int slot;
        bool available;
        bool highlighted;  // the item in place
    };
    const std::vector<Case> cases = {
        {clash, 1, false, false},  // slot-type clash
        {free, 1, true, false},   {costly, 1, false, false},
        {fitted, 0, false, true},  // the item in place
        {clash, 0, true, false},   // its own slot may change type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module->name + " in slot " + std::to_string(c.slot));
        Click(View().moduleButtonList[static_cast<std::size_t>(c.slot)]);
        ASSERT_TRUE(Open(List().thisObj.Get()));
        const auto known = KVUnitManager::GetPlayerUnitModuleList();
        // EntryOf gives -1 for a module that is not known, which would turn into a huge index
        // here. The four modules used were made known above, so each of them has an entry.
        const UIButton& e = List().itemList[static_cast<std::size_t>(EntryOf(known, c.module->ID))];
        EXPECT_EQ(Interactable(e), c.available);
        EXPECT_EQ(Grey(e), !c.available);
        EXPECT_EQ(e.imgHighlight->IsEnabled(), c.highlighted);
        EXPECT_EQ(Open(List().destroyButton.rootObj.Get()), c.slot == 0)
            << "the destroy control shows whenever the slot holds a module";
        Click(List().cancelButton);
    }

    // A clashing module still previews, with its refusal line, and its second press does
    // nothing.
    Click(View().moduleButtonList[1]);
    const auto known = KVUnitManager::GetPlayerUnitModuleList();
    const UIButton& e = List().itemList[static_cast<std::size_t>(EntryOf(known, clash->ID))];
    Click(e);
    RunFor(0.1f, kFrame);
    EXPECT_NE(Text(Korvane_UI::UITooltip::instance->label)
                  .find("Can't equip: same module type has been equipped"),
              std::string::npos);
    // Cleared after the first press, so that the silence checked below belongs to the second press
    // alone.
    engine::Audio::ClearHistory();
    const int invalid = 0;
    Click(e);
    EXPECT_FALSE(Korvane_UI::UIPopUp::IsOn());
    EXPECT_EQ(InvalidCues(), invalid);
}

TEST_F(MechEditorTest, AnEmptySlotAsksOtherwiseAndTheDestroyLeavesTheSlotEmpty) {
    const auto module = KVUnitManager::GetTemplateUnitModule(0);
    KnowModules({module->ID}, 1);
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().moduleButtonList[0]);
    EXPECT_FALSE(Open(List().destroyButton.rootObj.Get()));
    Click(List().itemList[0]);
    Click(List().itemList[0]);
    EXPECT_EQ(Question(), "Module cannot be unequipped. Proceed?");
    // Taken while the slot is empty, so that destroying the module must bring back exactly these
    // values.
    const int hull = Mech0()->hull, attack = Mech0()->attack;
    Confirm();
    ASSERT_EQ(Mech0()->moduleList[0], module);
    // The one in stock went into the slot. The count must still be 0 after the destruction, since
    // the module does not return to the stock.
    EXPECT_EQ(module->StockCount(), 0);

    Click(View().moduleButtonList[0]);
    ASSERT_TRUE(Open(List().destroyButton.rootObj.Get()));
    Click(List().destroyButton);
    EXPECT_EQ(Question(), "Unequipped module will be destroyed. Proceed?");
    Confirm();
    EXPECT_EQ(Mech0()->moduleList[0], nullptr);
    EXPECT_EQ(module->StockCount(), 0) << "a destroyed module is gone";
    EXPECT_EQ(Mech0()->hull, hull);
    EXPECT_EQ(Mech0()->attack, attack);
    EXPECT_EQ(Text(View().moduleButtonList[0].label), "Empty");
    EXPECT_EQ(List().itemID, -1);
    EXPECT_TRUE(Open(List().thisObj.Get())) << "the list stays open on the empty slot";
    EXPECT_FALSE(Open(List().destroyButton.rootObj.Get()));
}

TEST_F(MechEditorTest, TheSelectionIsRememberedAcrossOpeningsInEitherView) {
    const auto ids = WeaponsFor(Mech0()->GetUnitType());
    KnowWeapons(ids, 1);
    std::vector<int> modules;
    for (int i = 0; i < 6; ++i) modules.push_back(i * 3);  // one of each of six slot types
    KnowModules(modules, 1);
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().weaponButton);
    Click(List().itemList[2]);
    Click(List().cancelButton);
    Click(View().moduleButtonList[0]);
    EXPECT_FALSE(List().selectHighlight->GetObject().ActiveSelf());
    // A disabled entry would swallow the press, and the missing question would then look like a
    // forgotten selection.
    ASSERT_TRUE(Interactable(List().itemList[2]));
    // One press is enough because position 2 was remembered from the weapon list, although no
    // highlight shows it. It counts as the second press here.
    Click(List().itemList[2]);
    EXPECT_EQ(Question(), "Module cannot be unequipped. Proceed?")
        << "a press on the remembered entry goes straight to the confirmation";
}

// ---- the colour picker ----------------------------------------------------------------------

TEST_F(MechEditorTest, ThePickerHoldsOneSwatchPerPaletteColour) {
    ASSERT_EQ(Picker().itemList.size(), ColorManager::GetColorList().size());
    EXPECT_EQ(Picker().itemList.size(), 175u);
    // Samples the first and last colours and two between them. The names count from one, so index
    // 174 is "Item175".
    for (std::size_t i : {0u, 24u, 100u, 174u})
        EXPECT_EQ(Picker().itemList[i].imgIcon->Color(), ColorManager::GetColor(int(i)));
    EXPECT_EQ(Picker().itemList[174].rootObj->Name(), "Item175");
}

TEST_F(MechEditorTest, SwatchPressesApplyAtOnceAndADoublePressCloses) {
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    struct Press {
        int swatch;
        float after;  // seconds of scaled time since the press before
        bool openAfter;
    };
    struct Case {
        std::string name;
        std::vector<Press> presses;
    };
    // A press takes two frames (0.04 s): `after` counts from the end of the press before.
    const std::vector<Case> cases = {
        {"0.2 s apart", {{10, 0, true}, {10, 0.16f, false}}},
        {"0.5 s apart", {{10, 0, true}, {10, 0.46f, true}}},
        {"two swatches", {{4, 0, true}, {5, 0.1f, true}}},
    };
    // The press itself adds 0.04 s to the wait: 0.16 becomes 0.2 s, inside the 0.35 s of a double
    // press, and 0.46 becomes 0.5 s, outside it. The two different swatches come 0.14 s apart and
    // still leave the picker open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(View().butColor1);
        ASSERT_TRUE(Open(Picker().thisObj.Get()));
        std::vector<int> applied;
        for (const Press& p : c.presses) {
            RunFor(p.after, kFrame);
            Click(Picker().itemList[static_cast<std::size_t>(p.swatch)]);
            // Read right after the press, so a colour that was applied only on closing would be
            // caught.
            applied.push_back(Mech0()->color1);
            EXPECT_EQ(Open(Picker().thisObj.Get()), p.openAfter);
        }
        for (std::size_t i = 0; i < applied.size(); ++i)
            EXPECT_EQ(applied[i], c.presses[i].swatch) << "each press applied at once";
        EXPECT_EQ(View().butColor1.imgIcon->Color(), ColorManager::GetColor(Mech0()->color1));
        UIColorSelect::Hide();
        // Longer than the double-press time, so the last press of one case cannot pair with the
        // first of the next.
        RunFor(0.5f, kFrame);
    }
}

TEST_F(MechEditorTest, ADoublePressCountsAcrossAReopeningButNotAfterClosing) {
    // The second colour's button is shown only for the Dual paint job, so this must be set before
    // the editor opens.
    Mech0()->paintJob = KVUnit::Dual;
    UIMechView::Show(0);
    RunFor(0.3f, kFrame);
    Click(View().butColor2);
    Click(Picker().itemList[7]);
    // Closing with the button keeps the memory of the last swatch. Three clicks of two frames each
    // put 0.12 s between the two presses on swatch 7, well inside the limit.
    Click(Picker().buttonClose);
    EXPECT_FALSE(Open(Picker().thisObj.Get()));
    Click(View().butColor2);
    Click(Picker().itemList[7]);  // within 0.35 s of the last press, across the reopening
    EXPECT_FALSE(Open(Picker().thisObj.Get()));
    EXPECT_EQ(Mech0()->color2, 7);
    // The double press cleared the memory: the next press on it, however soon, does not close.
    Click(View().butColor2);
    Click(Picker().itemList[7]);
    // This press comes just 0.08 s after the double press, so the picker would close here if the
    // memory had not been cleared.
    EXPECT_TRUE(Open(Picker().thisObj.Get()));
}

TEST_F(MechEditorTest, PaintJobCyclesAndShowsTheSecondColourOnlyForDual) {
    UIMechView::Show(0);
    Mech0()->paintJob = KVUnit::Alt;
    // The paint job was changed behind the editor's back after Show, so the display has to be
    // brought up to date by hand. Starting from Alt lets three presses go through the whole cycle.
    View().UpdateColorDisplay();
    const std::vector<std::pair<std::string, bool>> cycle = {
        {"Single", false}, {"Dual", true}, {"Alt", false}};
    RunFor(0.3f, kFrame);
    for (const auto& [name, second] : cycle) {
        Click(View().butPaintJob);
        EXPECT_EQ(Text(View().butPaintJob.label), name);
        EXPECT_EQ(Open(View().butColor2.rootObj.Get()), second);
    }
}

// ---- a click-through ------------------------------------------------------------------------

TEST_F(MechEditorTest, ClickThroughEquipPaintStepAndClose) {
    // Slot 1 is left empty, so Next has to go from 0 straight to 2.
    Arrange({0, 2});
    KVUnitManager::GetPlayerUnit(2)->name = "Reserve";
    const auto ids = WeaponsFor(Mech0()->GetUnitType());
    KnowWeapons(ids, 1);
    // The hub's Hangar tab, and the edit control of bay 0.
    Korvane_UI::UIHUB::Show();
    RunFor(0.3f, kFrame);
    Click(Korvane_UI::UIHUB::instance->buttonHanger);
    RunFor(0.5f, kFrame);
    ASSERT_FALSE(Korvane_UI::UIHUBHanger::instance->unitItemList.empty());
    Click(Korvane_UI::UIHUBHanger::instance->unitItemList[0].editButton);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(UIMechView::IsOn());
    EXPECT_FLOAT_EQ(View().canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(Open(View().previewObj.Get()));

    // Equip a weapon: the list, a first press that previews, a second that asks, Confirm.
    Click(View().weaponButton);
    ASSERT_TRUE(Open(List().thisObj.Get()));
    EXPECT_EQ(Text(List().labelTitle), "Inventory - Weapons");
    const auto known = KVUnitManager::GetPlayerUnitWeaponList();
    int pick = -1;
    for (std::size_t i = 0; i < known.size() && pick < 0; ++i)
        if (Mech0()->CanEquip(*known[i]) == 0) pick = static_cast<int>(i);
    ASSERT_GE(pick, 0);
    const auto chosen = known[static_cast<std::size_t>(pick)];
    Click(List().itemList[static_cast<std::size_t>(pick)]);
    RunFor(0.1f, kFrame);
    EXPECT_TRUE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf());
    Click(List().itemList[static_cast<std::size_t>(pick)]);
    EXPECT_EQ(Question(), "Equipping weapon will destroy existing one. Proceed?");
    Confirm();
    EXPECT_EQ(Mech0()->weapon, chosen);
    EXPECT_EQ(Text(View().weaponButton.label), chosen->name);
    EXPECT_FALSE(Open(List().thisObj.Get()));

    // Two colours, half a second apart: both applied, the picker stays until Done.
    Click(View().butColor1);
    Click(Picker().itemList[30]);
    RunFor(0.5f, kFrame);
    Click(Picker().itemList[31]);
    EXPECT_EQ(Mech0()->color1, 31);
    EXPECT_TRUE(Open(Picker().thisObj.Get()));
    Click(Picker().buttonClose);
    EXPECT_FALSE(Open(Picker().thisObj.Get()));

    // The next mech, then close: the hangar is rebuilt for the new weapon.
    Click(View().buttonNext);
    EXPECT_EQ(View().currentIndex, 2);
    EXPECT_EQ(Text(View().labelName), "Reserve");
    ASSERT_FALSE(HUBHangerView::instance->objectList.empty());
    // Kept for its address alone. The rebuild may destroy this model, so the pointer must not be
    // dereferenced after closing.
    const Unit* modelBefore = HUBHangerView::instance->objectList[0].Get();
    ASSERT_NE(modelBefore, nullptr);
    // The editor closes while showing mech 2, but the new weapon is on mech 0. The weapon change
    // has to outlast the step to the next mech for the model in bay 0 to be replaced.
    Click(View().buttonClose);
    RunFor(0.4f, kFrame);
    EXPECT_NE(HUBHangerView::instance->objectList[0].Get(), modelBefore);
    EXPECT_FALSE(UIMechView::IsOn());
    EXPECT_FALSE(Open(View().previewObj.Get()));
}

}  // namespace
}  // namespace Korvane
