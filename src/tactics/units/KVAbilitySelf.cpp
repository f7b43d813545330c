// The abilities that act on the caster itself: reloading, overwatch, the auxiliary shield, the
// defensive stances and the overdrive that also drives the allies near it.
#include "core/KVCrewManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/KVAbilityHelpers.h"

#include <memory>
#include <string>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

// Installs three callbacks that look the caster up anew on each call, so cost and availability
// follow the unit's current auto-loader and ammunition.
void InstallReload(KVAbility& a) {
    KVAbility* self = &a;
    // Each reload with an auto-loader of level 1 or 2 uses one level up (see the effect); level
    // 3 and above reloads for free every time.
    a.getActionCost = [self] {
        const Unit* u = Caster(*self);
        // The condition covers both tests, so a missing caster gives the ordinary cost, not zero.
        return u && u->autoLoader >= 1 ? 0 : self->actionCost;
    };
    a.availabilityCheck = [self] {
        const Unit* u = Caster(*self);
        // A missing caster is refused here, whereas the ammunition and shield checks of this
        // family let it pass and leave the effect to return early.
        return u && u->CanReload() ? std::string() : std::string("Ammo's full. No need to reload");
    };
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        SayPrep(u, "Reload");
        // Starting at level 2, the first reload leaves 1 and the second leaves 0, so two reloads
        // are free and the third costs the normal amount.
        if (u->autoLoader == 1 || u->autoLoader == 2) u->autoLoader -= 1;
        u->ammo = u->ammoFull;
        // Comes last, once the ammunition and the auto-loader level have their new values.
        GameControl::ReselectUnit();
    });
}

// The catalogue entry has no description for this ability, so the text comes from the getDesp
// callback installed here.
void InstallOverwatch(KVAbility& a) {
    KVAbility* self = &a;
    // Follows the crew as it is whenever the text is asked for.
    a.getDesp = [] {
        return std::string(
                   "Set up a defensive perimeter, attack the first hostile unit that move within "
                   "the attack range. ") +
               (KVCrewManager::HasCombatAnalysis() ? "Attack critical chance is reduced by 50%."
                                                   : "Attack critical chance is reduced by 100%.");
    };
    // Only ammunition is checked beforehand. The watching itself is left to the unit's own
    // Overwatch method, which the effect calls.
    a.availabilityCheck = AmmoCheck(a, "Out of ammo");
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        Say(u, "Overwatch", 1.0f, 0.6f, 0.0f);
        u->Overwatch();
    });
}

// Restores shield to the caster at once and leaves no effect record behind. It is the one ability
// of this family that installs its own rating for the computer player.
void InstallAuxShield(KVAbility& a) {
    KVAbility* self = &a;
    a.availabilityCheck = [self] {
        const Unit* u = Caster(*self);
        // The comparison also refuses a unit whose full value is zero, since 0 >= 0 holds.
        return u && u->SH >= u->SHFull ? std::string("Unit's shield is full") : std::string();
    };
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        if (u->isAIUnit) SayPrep(u, "Aux Shield");
        // Passes false, where the shield recharge passes true to let its charge go above full.
        u->RestoreSH(4.0f, false);
    });
    // The list of reachable tiles is ignored, because the rating only considers casting from the
    // tile the unit already stands on.
    a.analyseAI = [self](const std::vector<Tile*>&) { return self->AnalyseAI_AuxShield(); };
}

// Only marks the caster and raises its defend. The diversion of attacks depends on the unit being
// listed in KVAbilityManager, where GetBulwarkUnit picks among the carriers.
void InstallBulwark(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        SayPrep(u, "Bulwark");
        KVEffect eff = Dispelable(self->name, self->desp, self->type, 2);
        // Replaces the ability's description passed in above, so the effect record shows its own
        // wording.
        eff.desp =
            "Gain immunity to critical hit and 25% defend. All attacks directed towards friendly "
            "units within range of 2 with be diverted to the unit instead.";
        eff.immuneToCrit = true;
        eff.bulwark = true;
        // The bonus is an amount worked out once, at the cast: a defend of 40 gives +10, and the
        // record does not follow later changes of defend.
        eff.defendModifier = 0.25f * u->defend;
        // Called once the flags and the modifier are set, and before the record is moved into
        // ApplyEffect. After that move eff must not be used again.
        eff.SetupCallback();
        u->ApplyEffect(std::move(eff));
    });
}

// Works like the bulwark, but registers the caster for GetDrawFire, which answers with the nearest
// carrier.
void InstallDrawFire(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        KVEffect eff =
            Dispelable(self->name, "Defend is doubled and draw all hostile fire", self->type, 1);
        eff.drawFire = true;
        // Adding the whole current defend is what doubles it: 40 gains another 40.
        eff.defendModifier = u->defend;
        eff.SetupCallback();
        u->ApplyEffect(std::move(eff));
    });
}

// The record carries the flag and no modifier, so neither percentage in its text is applied here.
// Whether a unit is covered is answered by KVAbilityManager::InSupressionField, which looks at
// positions at the time of the question, so units may walk in and out of the field.
void InstallSuppressionField(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        KVEffect eff = Dispelable(self->name,
                                  "All units within adjacent tiles gain 25% bonus defend takes 50% "
                                  "less damage. Effect is cancelled when unit moves.",
                                  self->type, 3);
        eff.suppression = true;
        eff.SetupCallback();
        u->ApplyEffect(std::move(eff));
    });
}

// Applies one weakening record to the caster and a separate strengthening record to each ally in
// reach. Neither calls SetupCallback, unlike the three stances above, as overdrive has no list in
// KVAbilityManager. The allies are chosen once, at the cast: one that comes near later gains
// nothing, and one that leaves keeps its record.
void InstallOverdrive(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        KVEffect own = Dispelable(self->name, "Defend reduced by 25%", self->type, 1);
        // Negative, so it lowers defend: a caster with 40 loses 10.
        own.defendModifier = -0.25f * u->defend;
        own.overdrive = true;
        u->ApplyEffect(std::move(own));
        for (Unit* other : FactionManager::GetAllUnitsOfFaction(u->factionID)) {
            // The faction's list includes the caster, which must not receive the attack bonus as
            // well. Allies without a tile are dropped here because the raw distance below is not
            // corrected for units off the grid.
            if (!other || other == u || !other->tile) continue;
            if (GridManager::GetDistance(u->tile.Get(), other->tile.Get(), false) > 2) continue;
            KVEffect buff =
                Dispelable(self->name, "Overdrive buff - attack increased by 30%", self->type, 1);
            // Taken from the ally's own attack, not the caster's, so an ally with 50 gains 15 and
            // one with 80 gains 24.
            buff.attackModifier = 0.3f * other->attack;
            other->ApplyEffect(std::move(buff));
            HitObj(*self, other->tile.Get());
        }
    });
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = Reload, .name = "Reload", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 0, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reload weapon and end unit's turn.",
     .despB = "End turn after use.", .install = &InstallReload},
    {.type = Overwatch, .name = "Overwatch", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 0, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = nullptr,
     .despB = "End turn after use.", .install = &InstallOverwatch},
    {.type = AuxShield, .name = "Auxiliary Shield", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 2, .endTurn = true, .afterMove = false, .shoot = false, .finish = 2.0f,
     .desp = "Activate onboard auxiliary shield module. Recharge shield by 4. Cannot restore more than starting shield value.",
     .despB = "", .install = &InstallAuxShield},
    {.type = Bulwark, .name = "Bulwark", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Gain immunity to critical hit and 25% defend. All attacks directed towards friendly units within range of 2 with be diverted to the unit instead. Effect lasts for 1 turn.",
     .despB = "", .install = &InstallBulwark},
    {.type = DrawFire, .name = "Draw Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Increase defend by 100% and draw all hostile attack for the turn.",
     .despB = "End turn after use.", .install = &InstallDrawFire},
    {.type = SuppressionField, .name = "Suppression Field", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Generate a suppression field covering adjacent tiles. All units within in gain 25% bonus defend takes 50% less damage. Effect lasts 3 turns or until unit moves.",
     .despB = "End turn after use.", .install = &InstallSuppressionField},
    {.type = Overdrive, .name = "Overdrive", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reduce own's defend by 25% to increase the attack of all friendly units within 2 adjacent tiles by 30%.",
     .despB = "End turn after use.", .install = &InstallOverdrive},
};
// clang-format on

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run. An installer
// above takes effect only through its entry in this table.
std::span<const AbilityKind> AbilityKind::SelfFamily() {
    return kKinds;
}

// Rates the shield recharge for the computer player as a single action: stay on the current tile
// and target that same tile.
KVAbility::ActionPtr KVAbility::AnalyseAI_AuxShield() const {
    const Unit* u = srcUnit.Get();
    // Besides a missing caster, this turns away units without shield capacity, which would
    // otherwise divide by zero in the score.
    if (!u || u->SHFull <= 0.0f) return nullptr;
    auto action = std::make_shared<AIManager::Action>(u->tile.Get(), index);
    action->tgtTileList.emplace_back(u->tile.Get());
    // Grows with the missing share of the shield: 1 of 4 left gives 2 * (1 - 0.25) = 1.5, an empty
    // shield gives 2 and a full one 0.
    action->score = 2.0f * (1.0f - u->SH / u->SHFull);
    return action;
}

}  // namespace Korvane
