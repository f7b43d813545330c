// The combat drones' own abilities: the repair of a friend, the self-destructing EMP burst and
// the carrier's deployment of a new drone.
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "presentation/ColorManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbilityHelpers.h"

#include "platform/Object.h"
#include "platform/Random.h"

#include <memory>
#include <optional>
#include <vector>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

// Supplies the behaviour behind the drone rows of the kKinds table, which DroneFamily hands out as
// a span. Each row points to an install function that stores two callbacks on an ability: the
// effect of the cast, and analyseAI, which proposes an action to the computer's side. The
// callbacks keep a pointer to the ability and look up caster and target when they run, so the
// ability must stay at the same address while they are in use. Repair also has a rating function
// for candidate tiles, while spawning takes its proposals from AnalyseAI_Spawn.
void InstallDroneRepair(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        Say(u, "Repair", 0.25f, 1.0f, 0.25f);
        Unit* t = TargetUnit(*self);
        if (!t) return;
        const std::int32_t amount = engine::Random::Range(2, 4);
        // The progress stage is added to the roll, so a roll of 3 at stage 2 restores 5.
        t->RestoreHP(static_cast<float>(amount + MainControl::GetProgressStage(true)));
        HitObj(*self, t->tile.Get());
    });
    // A repair that is possible at all is nearly always taken.
    a.analyseAI = [self](const std::vector<Tile*>& walk) {
        KVAbility::ActionPtr action = self->AnalyseAI_Target(walk, true);
        // The action may be null when there is nobody to repair. Only the overall score is
        // replaced; the choice of target inside the action stays.
        if (action) action->score = 100.0f;
        return action;
    };
}
std::optional<float> RateDroneRepair(const KVAbility&, Tile*, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    // Hull loss below 3 points gets no rating. Worse damage rates higher: a ratio of 0.25 gives
    // 1.75 before the bonus, a ratio of 0.5 gives 1.5.
    if (v && v->aiCanBeRepair && v->HPFull - v->HP >= 3.0f)
        return WithStayBonus(2.0f - v->GetHPRatio(), bonus);
    return std::nullopt;
}

void InstallSelfDestruct(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        for (Unit* v : Ring(TargetTile(*self))) {
            const std::int32_t dmgSH = engine::Random::Range(2, 3);
            v->ApplyAttack(AttackInstance::Direct(u, v, dmgSH, 2), false, false);
            KVEffect eff = Dispelable("Stunned by EMP", "Defend is reduced by 25", self->type, 2);
            eff.stun = true;
            eff.defendModifier = -25.0f;
            v->ApplyEffect(std::move(eff));
            Say(v, "stunned", 1.0f, 1.0f, 0.2f);
        }
        // Comes after the loop because every attack above names the caster as its source.
        u->SelfDestruct();
    });
    a.analyseAI = [self](const std::vector<Tile*>& walk) { return self->AnalyseAI_Self(walk); };
}

void SpawnDroneAt(KVAbility& a) {
    Unit* u = Caster(a);
    if (!u) return;
    Say(u, "Deploy Drone", 1.0f, 0.25f, 0.25f);
    // Only the computer's side casts this, so the drone comes from the first faction's kinds
    // and wears the battle's hostile colours; the use is spent even when nothing comes.
    const BattleGenerator::KindPtr kind = BattleGenerator::GetDrone(0);
    Tile* at = TargetTile(a);
    if (!kind || !at) return;
    // The deployment changes go to a clone, so the kind held by the generator keeps its own values
    // for the next drone.
    const std::shared_ptr<KVUnitAI> copy = kind->Clone();
    copy->ModifyForDeployment(BattleGenerator::GetProgressStage(true));
    const Unit* tmpl = copy->GetUnitTemplate().Get();
    if (!tmpl) return;

    engine::Object& obj =
        engine::Object::Instantiate(tmpl->GetObject(), u->GetTransform().Parent());
    obj.GetTransform().SetPosition(at->GetPos());
    obj.GetTransform().SetEulerAngles(glm::vec3(0.0f, -120.0f, 0.0f));
    obj.SetActive(true);
    Unit* drone = obj.GetComponent<Unit>();
    if (!drone) return;
    drone->factionID = u->factionID;
    // Tile and unit refer to each other, so both links must be set together; otherwise the tile
    // would still count as free in AnalyseAI_Spawn.
    drone->tile = at;
    at->SetUnit(drone);
    drone->SetKVAIUnit(*copy);
    const std::int32_t fac = BattleGenerator::GetCurrentFaction();
    drone->SetMainColor(ColorManager::GetHostileColor1(fac), true);
    drone->SetAltColor(ColorManager::GetHostileColor2(fac));
    // Registered last, when the drone already has its faction, tile, stats and colours.
    FactionManager::InsertUnit(drone, u->factionID);
}

void InstallSpawnDrone(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] { SpawnDroneAt(*self); });
    // The reachable tiles are ignored, since the carrier deploys from where it stands.
    a.analyseAI = [self](const std::vector<Tile*>&) { return self->AnalyseAI_Spawn(); };
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = DroneRepair, .name = "Repair", .range = 1, .aoe = 0, .target = FriendlyUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Repair hull damage on a friendly unit",
     .despB = "", .install = &InstallDroneRepair, .rate = &RateDroneRepair},
    {.type = SelfDestruct, .name = "Self-destruct EMP", .range = 0, .aoe = 1, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Self-destruct and release an emp charge, damage and stun all adjacent units",
     .despB = "", .install = &InstallSelfDestruct},
    {.type = SpawnDrone, .name = "Spawn Drone", .range = 3, .aoe = 0, .target = EmptyTile, .cost = 0, .cooldown = 3, .uses = 4, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Spawn a kamikaze drone",
     .despB = "", .install = &InstallSpawnDrone},
};
// clang-format on

}  // namespace

std::span<const AbilityKind> AbilityKind::DroneFamily() {
    return kKinds;
}

// Proposes a cast from the caster's present tile onto a free neighbour, or null if the caster has
// no tile or no neighbour qualifies.
KVAbility::ActionPtr KVAbility::AnalyseAI_Spawn() const {
    const Unit* u = srcUnit.Get();
    if (!u || !u->tile) return nullptr;
    auto action = std::make_shared<AIManager::Action>(u->tile.Get(), index);
    for (Tile* n : u->tile->GetNeighbourList(false)) {
        if (!n->walkable || n->GetUnit() || n->collectible) continue;
        action->tgtTileList.emplace_back(n);
        // Each free tile gets the same score, so none is preferred here.
        action->tgtTileList.back().score = 1.1f;
    }
    if (action->tgtTileList.empty()) return nullptr;
    action->score = 1.1f;
    return action;
}

}  // namespace Korvane
