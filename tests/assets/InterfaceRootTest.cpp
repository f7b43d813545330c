/*
 * Builds the scene of a new game and checks what the build leaves for the interface: registries
 * filled with icons, the interface root with its tooltip and fade, and the page that ends a fight
 * nobody can be sent to. Tests that need the scene call Open first, then read the static instances
 * the build has set. Icons are gathered from each registry into a plain list and handed to one
 * helper, which counts distinct sprites and textures. The test of shared textures calls the
 * painters directly and needs no scene.
 */
#include "assets/GameSceneBuilder.h"
#include "assets/PortraitPainter.h"
#include "assets/RegistrySprites.h"
#include "core/AbilityDB.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"
#include "encounters/ENode.h"
#include "support/KorvaneTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/framework/UIFade.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"

#include "platform/Object.h"
#include "platform/render/Sprite.h"

#include <set>

namespace {

using namespace Korvane;

class InterfaceRootTest : public KorvaneTest {
protected:
    void Open() {
        // Both statics are set before the build, so whatever the build wakes already finds a new
        // game asked for. They are written on each call, because a static keeps the value an
        // earlier test gave it.
        MainControl::startNewGame = true;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        Step(0.02f);
    }
};

// Each registry's slots hold a sprite, none shared by two of its meanings.
void ExpectFilled(const std::string& registry,
                  const std::vector<std::shared_ptr<engine::Sprite>>& slots, std::size_t count) {
    SCOPED_TRACE(registry);
    EXPECT_EQ(slots.size(), count);
    // Sprites and textures are counted apart because two different sprites can stand on one
    // texture, as equal badges do; the sprite count alone would let two meanings with the same
    // picture pass.
    std::set<const engine::Sprite*> distinct;
    std::set<const engine::Texture*> textures;
    for (const auto& s : slots) {
        // An empty slot ends this helper only, since the assertion returns from the function it
        // stands in; the calling test goes on to its next registry.
        ASSERT_TRUE(s);
        distinct.insert(s.get());
        textures.insert(s->GetTexture().get());
    }
    EXPECT_EQ(distinct.size(), slots.size());
    EXPECT_EQ(textures.size(), slots.size());
}

TEST_F(InterfaceRootTest, EveryRegistrySlotHoldsASpriteOfItsOwnAfterTheBuild) {
    Open();
    std::vector<std::shared_ptr<engine::Sprite>> items;
    // The braces pass a plain 32-bit integer, which keeps this call on the tier icons and apart
    // from the overloads for module and weapon types used below. Three tiers and four cores give
    // the 7 slots expected at the end.
    for (int t = 1; t <= 3; ++t) items.push_back(UnitItemDB::GetIcon(std::int32_t{t}));
    for (int t = 0; t <= 3; ++t) items.push_back(UnitItemDB::GetPowerCore(t));
    // One icon per module family (three tiers share it) and per weapon family.
    std::set<const engine::Sprite*> moduleIcons, weaponIcons;
    for (int t = 0; t < 48; ++t) moduleIcons.insert(UnitItemDB::GetIcon(_UnitModuleType(t)).get());
    for (int t = 0; t < 27; ++t) weaponIcons.insert(UnitItemDB::GetIcon(_UnitWeaponType(t)).get());
    // A null pointer would count as one more member of the set and could make up for a missing
    // icon in the totals below, so it is ruled out by itself.
    EXPECT_EQ(moduleIcons.count(nullptr), 0u);
    EXPECT_EQ(weaponIcons.count(nullptr), 0u);
    EXPECT_EQ(moduleIcons.size(), 20u);
    EXPECT_EQ(weaponIcons.size(), 9u);
    ExpectFilled("UnitItemDB tiers and cores", items, 7);

    const AbilityDB& abilities = *AbilityDB::instance;
    using A = AbilityDB;
    std::vector<std::shared_ptr<engine::Sprite>> abilitySlots;
    // The list holds pointers to members, so each slot is read straight from the instance; an
    // empty or doubled one shows without going through the lookup by number, which is tried on its
    // own afterwards.
    for (auto field :
         {&A::Default,         &A::Reload,      &A::Overwatch,      &A::ForceEngage,
          &A::AuxShield,       &A::Bulwark,     &A::Shockwave,      &A::TargetTag,
          &A::ChargeShot,      &A::DamageBoost, &A::DrawFire,       &A::HackProtocol,
          &A::AidProtocol,     &A::HackDefend,  &A::HackWeapon,     &A::SuppressionField,
          &A::SystemReboot,    &A::ShieldUp,    &A::RechargeShield, &A::StasisField,
          &A::Overdrive,       &A::LongShot,    &A::CripplingShot,  &A::CryogenBomb,
          &A::IonBomb,         &A::IonizedShot, &A::StickyBot,      &A::OverloadShield,
          &A::EMRound,         &A::RapidFire,   &A::AimShot,        &A::ScatterShot,
          &A::IncendiaryRound, &A::ClusterBomb, &A::SystemShock,    &A::ChainShot,
          &A::FocusFire,       &A::DroneRepair, &A::EMPCharge,      &A::SpawnDrone,
          &A::SignalLink,      &A::AllIn,       &A::RemoteReboot,   &A::Repair,
          &A::HomingBeam,      &A::ScatterBomb, &A::FieldRepair,    &A::RepairBot,
          &A::StasisBomb,      &A::SwarmBot,    &A::Distrupt,       &A::Suppression})
        abilitySlots.push_back(abilities.*field);
    ExpectFilled("AbilityDB", abilitySlots, 52);
    for (int t = 0; t < 40; ++t) EXPECT_TRUE(AbilityDB::GetIcon(t)) << t;

    // The default icon goes in with the icons of the types, so a type that merely falls back to
    // the default counts as a duplicate and fails. With 40 slots expected, one is the default and
    // 39 belong to types.
    std::vector<std::shared_ptr<engine::Sprite>> perks{PerkIconDB::instance->defaultIcon};
    for (int t = 0; t < kCPerkTypeCount; ++t) perks.push_back(PerkIconDB::GetIcon(_CPerkType(t)));
    ExpectFilled("PerkIconDB", perks, 40);

    ExpectFilled(
        "MechDB",
        {MechDB::GetMechTypeIcon(3), MechDB::GetMechTypeIcon(4), MechDB::GetMechTypeIcon(5)}, 3);
    // The checks above compare pointers and never look at the pixels, so the log is asked whether
    // a glyph was missing.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no icon glyph"), 0);
}

// A badge or a face asked for twice is painted once: each call gets a sprite of its own, on the
// one texture that holds its pixels.
TEST_F(InterfaceRootTest, EqualBadgesAndFacesShareTheirTextureUnderSpritesOfTheirOwn) {
    const auto a = RegistrySprites::Badge(U'\uf132', {0.9f, 0.3f, 0.2f});
    const auto b = RegistrySprites::Badge(U'\uf132', {0.9f, 0.3f, 0.2f});
    const auto other = RegistrySprites::Badge(U'\uf132', {0.2f, 0.3f, 0.9f});
    ASSERT_TRUE(a && b && other);
    // The sprites are compared as pointers: equal requests must still give two objects, while the
    // texture beneath them is one and the same.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_NE(a->GetTexture(), other->GetTexture());
    const auto f1 = PortraitPainter::Paint(PortraitPainter::CrewFace(true, 2));
    const auto f2 = PortraitPainter::Paint(PortraitPainter::CrewFace(true, 2));
    EXPECT_NE(f1, f2);
    EXPECT_EQ(f1->GetTexture(), f2->GetTexture());
    EXPECT_NE(f1->GetTexture(),
              PortraitPainter::Paint(PortraitPainter::CrewFace(false, 2))->GetTexture());
}

TEST_F(InterfaceRootTest, TheGameSceneCarriesTheInterfaceRoot) {
    Open();
    ASSERT_TRUE(Korvane_UI::UIMain::instance);
    const Korvane_UI::UIMain& main = *Korvane_UI::UIMain::instance;
    EXPECT_FALSE(main.isMainMenu);
    EXPECT_TRUE(main.uiBlurEffect);
    EXPECT_TRUE(Korvane_UI::UIMain::GetGreyScaleMat());
    EXPECT_TRUE(Korvane_UI::UIMain::GetEmptySprite());
    EXPECT_TRUE(main.buttonPause.itemCallback);
    ASSERT_TRUE(Korvane_UI::UITooltip::instance);
    EXPECT_NE(Korvane_UI::UITooltip::instance->canvasT1, Korvane_UI::UITooltip::instance->canvasT2);
    ASSERT_TRUE(Korvane_UI::UIFade::instance);
    // The overlay's parent holds the overlay alone.
    EXPECT_EQ(Korvane_UI::UIFade::instance->GetTransform().Parent()->ChildCount(), 1);
}

TEST_F(InterfaceRootTest, WithoutADeployableMechTheFightIsLostOnAPage) {
    Open();
    // The list may hold empty entries, hence the test for null. With every unit's status at zero
    // none counts as deployable, which the next assertion confirms before the battle is tried.
    for (const auto& unit : KVUnitManager::GetPlayerUnitList())
        if (unit) unit->status = 0.0f;
    ASSERT_EQ(KVUnitManager::GetDeployableUnitCount(), 0);
    Korvane_UI::UIMain::OnBattle();
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Insufficient unit"), 1);
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f));
    const auto node = Korvane_UI::UIEncounter::instance->currentNode;
    ASSERT_TRUE(node);
    ASSERT_EQ(node->mainText.size(), 1u);
    EXPECT_EQ(node->mainText[0],
              "You charge into the battle, planning to engage the hostile head on only to realize "
              "that you don't have any unit to deploy.\n\nIt goes without saying, you lost the "
              "fight.");
    // The battle flag is raised by hand so that the last check means something: it can only come
    // out false if the node's callback has lowered it again.
    MainControl::SetInBattle();
    EXPECT_FALSE(node->callback());
    EXPECT_FALSE(MainControl::IsInBattle());
}

}  // namespace
