// The battle's hover preview over units on a bare grid: what it shows for a hostile in range
// (kind, roll maxima, chances, hull or shield damage), worked out as the real attack with no
// draw, and the hovers that show nothing.
#include "ui/battle/UIInfoOverlay.h"

#include "assets/CampaignWindowAssets.h"
#include "assets/InterfaceRoot.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/units/KVEffect.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "tactics/units/UnitFixture.h"

#include <functional>
#include <string>

namespace Korvane::units_test {
namespace {

using Korvane_UI::UIInfoOverlay;

// The first two tests raise Dravik::onHoverTileE and read the overlay straight after, with no
// frame in between, so the overlay has to update inside the event call. The last test skips the
// event and calls DamageText on attacks filled in by hand.
class UIInfoOverlayTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        const InterfaceRoot::Made made = InterfaceRoot::Build(nullptr, false);
        CampaignWindowAssets::Build(made.canvas->GetTransform(), nullptr);
        Step();
        overlay = UIInfoOverlay::instance.Get();
        ASSERT_NE(overlay, nullptr);
    }
    bool Showing() const { return overlay->overlayRectT->GetObject().ActiveSelf(); }
    // A missing label reads as "?", which equals none of the expected texts, so it fails its own
    // comparison and the labels after it are still checked.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "?"; }

    // The selected unit of the player and a hostile in its attack list.
    Unit& Attacker(int tileIdx = 10) {
        Unit& u = Place(tileIdx, 0);
        // The selection is static state shared by the whole battle, so the latest call decides
        // whose attack is previewed.
        GameControl::selectedUnit = &u;
        return u;
    }
    // The target is written into the attacker's list by hand, with no range worked out here. Side
    // 1 is hostile to the attacker's side 0.
    Unit& InRange(Unit& attacker, int tileIdx, float shield) {
        Unit& t = Place(tileIdx, 1, 20.0f, shield);
        attacker.tile->SetHostileInRange({t.tile.Get()});
        return t;
    }

    UIInfoOverlay* overlay = nullptr;
};

TEST_F(UIInfoOverlayTest, AHostileInRangeShowsTheAttackItWouldMake) {
    struct Case {
        const char* what;
        float attack, defend, shield;
        float dmgMin, dmgMax, shMin, shMax;
        bool charged;
        const char *type, *att, *def, *hit, *crit, *damage;
    };
    // In the 50 vs 50 row the count is 75 x 50 pairs, of which 2,475 hit (66%), and the critical
    // chance is 50 / 500 + 0.1 - 50 / 1000 = 15%. The shield rows give hull and shield different
    // ranges, so taking the wrong pair would show in the text. The charged row sets a hull roll of
    // 1 to 1 yet expects 3-3, so the charge must reach the damage as well as the title.
    const Case cases[] = {
        // 2,780 of the 90 x 40 pairs hit; 60 / 500 + 0.1 - 40 / 1000.
        {"60 vs 40", 60, 40, 0, 3, 3, 1, 1, false, "ATTACK", "60", "40", "77%", "18%",
         "3-3 (Hull)"},
        {"shield of one value", 60, 40, 5, 3, 6, 4, 4, false, "ATTACK", "60", "40", "77%", "18%",
         "4 (Shield)"},
        {"shield range", 50, 50, 5, 3, 6, 2, 4, false, "ATTACK", "50", "50", "66%", "15%",
         "2-4 (Shield)"},
        {"charged shot", 60, 40, 0, 1, 1, 1, 1, true, "CHARGED SHOT", "60", "40", "77%", "18%",
         "3-3 (Hull)"},
    };
    int at = 10;  // each case on tiles of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units of earlier cases stay on the grid, so the attackers stand on tiles 30, 50, 70 and
        // 90.
        at += 20;
        Unit& me = Attacker(at);
        me.attack = c.attack;
        me.damageMin = c.dmgMin;
        me.damageMax = c.dmgMax;
        me.damageSHMin = c.shMin;
        me.damageSHMax = c.shMax;
        if (c.charged) {
            KVEffect charge;
            charge.chargeShot = true;
            me.ApplyEffect(charge);
        }
        Unit& them = InRange(me, Neighbour(at), c.shield);
        them.defend = c.defend;

        // Any draw would change the generator's state, so equal states before and after the hover
        // prove there was none. A preview that drew would shift the rolls of the real battle.
        const auto draws = engine::Random::GetState();
        Dravik::onHoverTileE.Raise(them.tile.Get());
        EXPECT_EQ(engine::Random::GetState(), draws) << "the preview draws nothing";
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Text(overlay->lbType), c.type);
        EXPECT_EQ(Text(overlay->lbHitAttRoll), c.att);
        EXPECT_EQ(Text(overlay->lbHitDefRoll), c.def);
        EXPECT_EQ(Text(overlay->lbHitChance), c.hit);
        EXPECT_EQ(Text(overlay->lbCritChance), c.crit);
        EXPECT_EQ(Text(overlay->lbDamage), c.damage);
        EXPECT_EQ(me.actionRemain, 2) << "nothing was spent";

        // A null tile means nothing is hovered. Hiding here also makes the next case's Showing()
        // check prove a fresh show.
        Dravik::onHoverTileE.Raise(nullptr);
        EXPECT_FALSE(Showing()) << "the hover ended";
    }
}

TEST_F(UIInfoOverlayTest, HoversThatShowNothing) {
    Unit& me = Attacker();
    Unit& them = InRange(me, Neighbour(10), 0.0f);
    Unit& far = Place(AtDistance(10, 6), 1);
    Unit& friendly = Place(Neighbour(10, 1), 0);
    // AtDistance can come back negative, which would be no tile index, hence the check before
    // T(empty) is used below.
    const int empty = AtDistance(10, 2);
    ASSERT_GE(empty, 0);

    struct Case {
        const char* what;
        Tile* tile;
        // Runs between the hover that shows and the hover that must not, so it spoils exactly one
        // condition of a working preview.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"an empty tile", T(empty), [] {}},
        {"a hostile out of range", far.tile.Get(), [] {}},
        {"a friendly unit", friendly.tile.Get(), [] {}},
        {"no action left", them.tile.Get(), [&me] { me.actionRemain = 0; }},
        {"already attacked", them.tile.Get(), [&me] { me.hasAttacked = true; }},
        {"no unit selected", them.tile.Get(), [] { GameControl::selectedUnit = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arrangements change shared state, so all three conditions are restored before each
        // case; otherwise the spent action of one case would also hide the preview in the next.
        me.actionRemain = 2;
        me.hasAttacked = false;
        GameControl::selectedUnit = &me;
        // A hover that shows comes first, so the final check proves that the overlay was hidden
        // again and not that it never opened.
        Dravik::onHoverTileE.Raise(them.tile.Get());
        ASSERT_TRUE(Showing()) << "the hostile in range shows";
        c.arrange();
        Dravik::onHoverTileE.Raise(c.tile);
        EXPECT_FALSE(Showing());
    }
}

TEST_F(UIInfoOverlayTest, TheDamageLineOfEachKind) {
    struct Case {
        bool shield;
        float hpMin, hpMax, shMin, shMax;
        const char* text;
    };
    // A hull range is written in full even when both ends agree (3-3), while a shield range with
    // equal ends shrinks to one number (4). The pair for the other kind is filled with different
    // values that must not appear.
    const Case cases[] = {
        {false, 3, 3, 9, 9, "3-3 (Hull)"},
        {false, 2, 7, 4, 4, "2-7 (Hull)"},
        {true, 3, 3, 4, 4, "4 (Shield)"},
        {true, 3, 3, 1, 5, "1-5 (Shield)"},
    };
    Unit& me = Attacker();
    Unit& them = InRange(me, Neighbour(10), 0.0f);
    for (const Case& c : cases) {
        AttackInstance a(&me, &them, false);
        // Set after construction, so these values replace whatever the constructor worked out from
        // the two units.
        a.attackShield = c.shield;
        a.dmgHPRollMin = c.hpMin;
        a.dmgHPRollMax = c.hpMax;
        a.dmgSHRollMin = c.shMin;
        a.dmgSHRollMax = c.shMax;
        EXPECT_EQ(UIInfoOverlay::DamageText(a), c.text);
    }
}

}  // namespace
}  // namespace Korvane::units_test
