// The unit sequences with the game's own models and shot templates on the battle grid: shots
// that really fly, strike the target's colliders and report back before the attack lands.
#include "tactics/units/Unit.h"

#include "assets/ChassisTemplates.h"
#include "assets/UnitTemplateParts.h"
#include "assets/models/HostileModels.h"
#include "assets/models/ShotModels.h"
#include "assets/models/WeaponModels.h"
#include "core/KVUnit.h"
#include "core/KVUnitWeapon.h"
#include "core/MechDB.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/UnitShieldControl.h"
#include "tactics/units/UnitTurning.h"

#include "platform/Time.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

#include "support/ArrangedDraws.h"
#include "tactics/units/UnitFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Korvane::units_test {
namespace {

using engine::Object;

// The frame length for the timed runs. Events are seen only once per frame, so the timing checks
// allow 1.5 frames, which is 0.025 s.
constexpr float kFrame = 1.0f / 60.0f;

// Weapon families by the way their shots fly.
constexpr int kLaser = 0;       // a beam
constexpr int kAutoCannon = 3;  // a simple shot
constexpr int kScatter = 5;     // an arcing shell
constexpr int kMissile = 6;     // a missile

// Adds to the unit fixture a turn control, the chassis and shot registries, and a record of every
// change of the action lock. Tests place units with Model or Mech, start a sequence, and watch it
// frame by frame.
class UnitVolleyTest : public UnitFixture {
protected:
    void SetUp() override {
        // The base comes first because it provides the battle object that the turn control is
        // added to.
        UnitFixture::SetUp();
        turns = &battle->AddComponent<TurnControl>();
        Object& reg = Object::Create("Registries");
        mechs = &reg.AddComponent<MechDB>();
        // The templates go into the registry before Init, and the shot models are then filled in
        // from that same registry.
        ChassisTemplates::Populate(*mechs, &reg.GetTransform());
        mechs->Init();
        auto& objects = reg.AddComponent<BattleObjectDB>();
        ShotModels::Fill(objects, *mechs, reg.AddComponent<EffectDB>(),
                         reg.AddComponent<AbilityEffectDB>());
        // Each change of the lock adds one entry to both lists. A test that pairs them by index
        // over several cases has to clear both.
        Dravik::onGameInActionE.Add([this](bool on) {
            inAction.push_back(on);
            inActionAt.push_back(engine::Time::TimeSinceStart());
        });
    }
    void TearDown() override {
        // The speed is static and would carry over into the next test if one stopped early while
        // animations were skipped.
        Dravik::animationSpeed = 0;
        UnitFixture::TearDown();
    }

    // Joins a unit to a side on a tile with a hull, a shield and a weapon that always lands.
    Unit& Enlist(Unit& u, int tileIdx, int faction, float hull, float shield) {
        u.factionID = faction;
        // Faction 0 is the player's side; any other is run by the AI.
        u.isAIUnit = faction != 0;
        u.HPFull = u.HP = hull;
        u.SHFull = u.SH = shield;
        u.attackRange = 10;
        // Equal ends leave nothing to chance: a hit takes 4 from the hull or 1 from the shield.
        u.damageMin = u.damageMax = 4.0f;
        u.damageSHMin = u.damageSHMax = 1.0f;
        u.attack = 100.0f;
        // Unit and tile must name each other, and the unit is listed with its faction once its
        // side and place are set.
        u.tile = T(tileIdx);
        T(tileIdx)->SetUnit(&u);
        u.GetTransform().SetPosition(T(tileIdx)->GetPos());
        FactionManager::InsertUnit(&u, faction);
        return u;
    }

    // A hostile model (drone or turret) bound as a unit, firing the family's shot.
    Unit& Model(const engine::Blueprint& bp, int tileIdx, int faction, float hull,
                float shield = 0.0f, int family = kAutoCannon) {
        // The quaternion takes w first, so this is no rotation at all.
        Object& o = Object::Instantiate(bp, T(tileIdx)->GetPos(), glm::quat(1, 0, 0, 0),
                                        &battle->GetTransform());
        Unit& u = UnitTemplateParts::Bind(o);
        u.shootObject = ShotModels::WeaponShot(family);
        u.SetupShieldNDmgEffect();
        return Enlist(u, tileIdx, faction, hull, shield);
    }

    // A battle copy of a chassis template carrying its own weapon.
    Unit& Mech(int chassis, int tileIdx, int faction, float hull, float shield = 0.0f) {
        Object& copy =
            Object::Instantiate(MechDB::GetTemplate(chassis)->GetObject(), &battle->GetTransform());
        copy.GetTransform().SetPosition(T(tileIdx)->GetPos());
        copy.SetActive(true);
        Unit& u = *copy.GetComponent<Unit>();
        // A chassis may come without a weapon. Where there is one, it gets its model before
        // SetKVUnit takes the mech over.
        auto mech = std::make_shared<KVUnit>(chassis);
        if (mech->weapon)
            mech->weapon->modelTemplate =
                WeaponModels::Blueprint(static_cast<int>(mech->weapon->type));
        u.SetKVUnit(mech, 0, false);
        // Enlisting comes last, so the test's hull, shield and damage stand over anything
        // SetKVUnit may have written.
        return Enlist(u, tileIdx, faction, hull, shield);
    }

    // Searches the whole world on each call. Shots remove themselves, so the pointers should not
    // be kept beyond the frame they were found in.
    static std::vector<ShootObject*> Shots() {
        std::vector<ShootObject*> out;
        for (engine::Component* c : engine::World::AllComponents())
            // Flying shots only: the sequences keep an inactive copy of their template too.
            if (auto* s = dynamic_cast<ShootObject*>(c); s && s->GetObject().ActiveInHierarchy())
                out.push_back(s);
        return out;
    }
    // Leaves out colliders that are switched off, such as the bubble of a unit whose shield is
    // down during an attack.
    static std::set<int> ColliderLayers(const Unit& u) {
        std::set<int> out;
        for (engine::Collider* c : u.GetColliderList())
            if (c->IsEnabled()) out.insert(c->GetObject().Layer());
        return out;
    }
    static double Now() { return engine::Time::TimeSinceStart(); }

    // The pointer to member picks the flag to raise, so one helper serves for any boolean of the
    // effect.
    static void Flag(Unit& u, bool KVEffect::*flag) {
        KVEffect eff("flag", "", nullptr, 1, true);
        eff.*flag = true;
        u.ApplyEffect(eff);
    }

    // What one attack looked like, frame by frame.
    struct Trace {
        // World times, each -1 until its event is seen and then written once. Check firedAt and
        // hitAt before taking differences, since a run that timed out leaves them at -1.
        double firedAt = -1, hitAt = -1, landedAt = -1, doneAt = -1, releasedAt = -1;
        std::set<int> targetLayersInFlight, attackerLayersInFlight;
        int shotsSeen = 0;
    };
    // Watches a sequence the caller has already started, until the action lock is free again. The
    // order in time is shot fired, hit reported, sequence done, lock released, and each of these
    // is looked for only after the one before. On a timeout the trace comes back partly filled.
    Trace Follow(Unit& a, Unit& t, float maxSeconds = 10.0f) {
        Trace tr;
        // A killed unit is destroyed during the run, and this reference then turns empty where a
        // plain one would dangle.
        const engine::Ref<Unit> target = &t;
        const float hull = t.HP;
        RunUntil(
            [&] {
                const double now = Now();
                // The flag goes up when the attacker begins to wait for its shots and comes down
                // with the hit report, so its two edges give firedAt and hitAt.
                if (tr.firedAt < 0 && a.waitingForAttackHit) tr.firedAt = now;
                if (tr.firedAt >= 0 && tr.hitAt < 0) {
                    if (!a.waitingForAttackHit) {
                        tr.hitAt = now;
                    } else {
                        // Keeps the largest number seen in any one frame, not the total fired.
                        tr.shotsSeen = std::max(tr.shotsSeen, static_cast<int>(Shots().size()));
                        if (target) {
                            // Layers are gathered over all frames of the flight, so a single frame
                            // on a wrong layer would show up in the set.
                            const auto l = ColliderLayers(*target);
                            tr.targetLayersInFlight.insert(l.begin(), l.end());
                        }
                        const auto l = ColliderLayers(a);
                        tr.attackerLayersInFlight.insert(l.begin(), l.end());
                    }
                }
                // A target that is gone counts as struck, like one whose hull has changed.
                if (tr.landedAt < 0 && (!target || target->HP != hull)) tr.landedAt = now;
                // Without the firedAt condition, a frame in which the sequence had not yet begun
                // would pass for its end.
                if (tr.firedAt >= 0 && tr.doneAt < 0 && !a.inAction) tr.doneAt = now;
                // The lock can outlast the sequence by a delay, which is why the two ends are
                // timed apart.
                if (tr.doneAt >= 0 && tr.releasedAt < 0 && TurnControl::GetActionInProgress() == 0)
                    tr.releasedAt = now;
                return tr.releasedAt >= 0;
            },
            maxSeconds, kFrame);
        return tr;
    }

    TurnControl* turns = nullptr;
    MechDB* mechs = nullptr;
    // The values the lock event reported, true when taken and false when freed, with their times
    // beside them. {true, false} is one full cycle.
    std::vector<bool> inAction;
    std::vector<double> inActionAt;
};

TEST_F(UnitVolleyTest, EveryFlightModeLandsItsAttackBeforeTheLockIsHandedBack) {
    struct Case {
        const char* name;
        int family;
        float hull;     // 1 is destroyed by the hit
        float release;  // seconds from the end of the sequence to the free lock
    };
    // Every way of flying is run twice, against a hull of 100 that survives the 4 damage and a
    // hull of 1 that does not. A kill holds the lock for 2.5 s after the sequence, where a plain
    // hit holds it for 0.05 s.
    const Case cases[] = {
        {"simple shot", kAutoCannon, 100.0f, 0.05f},
        {"simple shot, kill", kAutoCannon, 1.0f, 2.5f},
        {"beam", kLaser, 100.0f, 0.05f},
        {"beam, kill", kLaser, 1.0f, 2.5f},
        {"shell", kScatter, 100.0f, 0.05f},
        {"shell, kill", kScatter, 1.0f, 2.5f},
        {"missile", kMissile, 100.0f, 0.05f},
        {"missile, kill", kMissile, 1.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inAction.clear();
        // Four tiles apart across the grid, the attacker's twin guns firing 0.1 s apart.
        Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f, 0.0f, c.family);
        a.shootSpacing = {0.1f};
        // An index is a column plus 13 times a row. The attacker stands on 2 + 13 = 15 and the
        // target on 6 + 65 = 71, four apart in both directions.
        Unit& t = Mech(0, 6 + 13 * 5, 1, c.hull);
        Step();
        const engine::Ref<Unit> target = &t;
        // Taken before firing, because a killed target can no longer be asked.
        const glm::vec3 aimPoint = t.GetTargetTPos();
        // Arranged right before the attack that is to use it.
        AttackInstance::GuaranteeNextHit();
        a.StartRoutine(a.AttackRoutine(&t, false, false, false));
        const Trace tr = Follow(a, t);

        // With a time still at -1 the differences below would be meaningless, so the case stops
        // here.
        ASSERT_GE(tr.firedAt, 0.0);
        ASSERT_GE(tr.hitAt, 0.0);
        // The shots fly (a beam shows for its duration) and the attack lands only then.
        EXPECT_GT(tr.hitAt - tr.firedAt, 0.15);
        // With 0.1 s between the guns, the first shot must still be under way when the second
        // leaves.
        EXPECT_EQ(tr.shotsSeen, 2);
        // Both may fall in the same frame, so equal times are allowed.
        EXPECT_GE(tr.landedAt, tr.hitAt);
        EXPECT_LT(glm::distance(a.lastAttackHitPoint, aimPoint), 1.2f)
            << "the last shot struck the target";
        // Only the target's colliders are on the target layer while the shots fly.
        EXPECT_EQ(tr.targetLayersInFlight, std::set<int>{30});
        EXPECT_EQ(tr.attackerLayersInFlight, std::set<int>{31});
        // A survivor's colliders must be back on the common layer, or it would stay a target for
        // later shots.
        if (target) {
            EXPECT_EQ(ColliderLayers(*target), std::set<int>{31});
        }
        // The turret turns back within its second, then the lock waits its delay.
        EXPECT_LE(tr.doneAt - tr.hitAt, 1.0 + 3 * kFrame);
        EXPECT_NEAR(tr.releasedAt - tr.doneAt, c.release, 1.5 * kFrame);
        EXPECT_EQ(inAction, (std::vector<bool>{true, false}));
        // Destroyed means either that the unit is gone or that its hull is used up, and this must
        // hold for the hull of 1 alone.
        EXPECT_EQ(!target || target->HP <= 0.0f, c.hull <= 1.0f);
        RunFor(1.0f);
        EXPECT_TRUE(Shots().empty()) << "every shot removed itself";
        // Both tiles are cleared so that the next case finds them free.
        if (target) Object::DestroyNow(&target->GetObject());
        Object::DestroyNow(&a.GetObject());
        Step();
    }
    // Counted over all eight cases together: none may have ended through the fail safe, without a
    // hit report, or for want of a shot object.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "fail safe to the rescue"), 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no hit report"), 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "shoot object missing"), 0);
}

TEST_F(UnitVolleyTest, TwoMuzzlesWithoutSpacingFireInOneFrameAndOnlyTheSecondReports) {
    Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f, 0.0f, kLaser);
    // Both muzzles are read by index further down.
    ASSERT_EQ(a.shootPointList.size(), 2u);
    // With no spacing list and no delay there is nothing to wait for between the two muzzles.
    a.shootSpacing.clear();
    a.delayBetweenShootPoint = 0.0f;
    Unit& t = Mech(0, 6 + 13 * 5, 1, 100.0f);
    Step();
    AttackInstance::GuaranteeNextHit();
    a.StartRoutine(a.AttackRoutine(&t, false, false, false));
    // Stops on the first frame that has a shot in it, so finding two means they left together.
    ASSERT_TRUE(RunUntil([] { return !Shots().empty(); }, 3.0f, kFrame));
    // Beams wait at their muzzles for their duration, so each tells where it left from.
    const std::vector<ShootObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 2u) << "both left in the same frame";
    for (ShootObject* s : shots) {
        const glm::vec3 p = s->GetTransform().Position();
        // The order in which the world lists the shots says nothing about their muzzles, so each
        // is matched to the nearer one.
        const bool second = glm::distance(p, a.shootPointList[1]->Position()) <
                            glm::distance(p, a.shootPointList[0]->Position());
        // The callback sits on the second shot alone, so the attack is reported once, after the
        // last muzzle. The first shot carries the target unit in its place.
        EXPECT_EQ(static_cast<bool>(s->hitCallback), second);
        EXPECT_EQ(s->targetUnit.Get(), second ? nullptr : &t);
    }
    const float hull = t.HP;
    // The shots are already flying, so firedAt is merely the first frame looked at; only the end
    // of the sequence is timed from this trace.
    const Trace tr = Follow(a, t);
    EXPECT_LT(t.HP, hull);
    EXPECT_EQ(inAction, (std::vector<bool>{true, false}));
    EXPECT_NEAR(tr.releasedAt - tr.doneAt, 0.05, 1.5 * kFrame);
}

TEST_F(UnitVolleyTest, AChainShotFiresAgainAQuarterSecondAfterItsFirstHit) {
    Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f, 0.0f, kMissile);
    Unit& t = Mech(0, 6 + 13 * 5, 1, 100.0f);
    // The effect has to be on the attacker before it fires.
    Flag(a, &KVEffect::chainShot);
    Step();
    const float hull = t.HP;
    std::vector<double> landed;
    AttackInstance::GuaranteeNextHit();
    // Called through Attack, not the routine alone, because the action count and the follow-up
    // shot are checked below.
    a.Attack(&t, false, false);
    double firstHit = -1;
    float seen = hull;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (firstHit < 0 && a.lastAttackHitPoint != glm::vec3(0.0f) && !a.waitingForAttackHit)
                firstHit = Now();
            // Every change of the hull is one landing. The hit is guaranteed anew each time, so
            // that the second shot cannot miss.
            if (t.HP != seen) {
                seen = t.HP;
                landed.push_back(Now());
                AttackInstance::GuaranteeNextHit();
            }
            // Two shots mean two full cycles of the lock, hence four entries, and the last must
            // have freed it.
            return inAction.size() == 4 && TurnControl::GetActionInProgress() == 0;
        },
        15.0f, kFrame));
    ASSERT_EQ(landed.size(), 2u) << "both shots hit";
    EXPECT_EQ(inAction, (std::vector<bool>{true, false, true, false}));
    // The lock is free a quarter second after the first lands; the second takes it at once.
    EXPECT_NEAR(inActionAt[1] - landed[0], 0.25, 1.5 * kFrame);
    // The second shot may take the lock in the same frame or the next, which leaves no gap for
    // another action.
    EXPECT_LE(inActionAt[2] - inActionAt[1], kFrame + 1e-6);
    EXPECT_EQ(a.ammo, -2);
    // The chained shot has not left an action over, and with the chain spent there is no third
    // shot.
    EXPECT_EQ(a.actionRemain, 0);
    EXPECT_FALSE(a.ChainShot());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "fail safe to the rescue"), 0);
}

TEST_F(UnitVolleyTest, AShieldedTargetIsStruckOnItsBubbleAndAnUnshieldedOneOnItsHull) {
    // 3 leaves the bubble to meet the shot, 0 lets it through to the hull.
    for (const float shield : {3.0f, 0.0f}) {
        SCOPED_TRACE(shield);
        Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f, 0.0f, kAutoCannon);
        Unit& t = Mech(0, 6 + 13 * 5, 1, 100.0f, shield);
        Step();
        ASSERT_NE(t.shieldControl.Get(), nullptr);
        engine::Collider* bubble = t.shieldControl->GetCollider();
        bool bubbleOnInFlight = false;
        a.StartRoutine(a.AttackRoutine(&t, false, false, false));
        ASSERT_TRUE(RunUntil(
            [&] {
                // Sampled only while a shot is on its way; before and after the attack the
                // collider is on for both shields.
                if (a.waitingForAttackHit) bubbleOnInFlight |= bubble->IsEnabled();
                return a.hasAttacked;
            },
            5.0f, kFrame));
        EXPECT_EQ(bubbleOnInFlight, shield > 0.0f);
        EXPECT_TRUE(bubble->IsEnabled()) << "on again once the attack is over";
        EXPECT_EQ(bubble->GetObject().Layer(), 31);
        const float fromCentre =
            glm::distance(a.lastAttackHitPoint, t.shieldControl->GetTransform().Position());
        // The bubble's radius is 0.85, so a hit on it lies that far from its centre. A point
        // closer than 0.8 shows that the shot went through to the body.
        if (shield > 0.0f) {
            EXPECT_NEAR(fromCentre, 0.85f, 0.05f);
        } else {
            EXPECT_LT(fromCentre, 0.8f);
        }
        RunFor(1.0f);
        Object::DestroyNow(&t.GetObject());
        Object::DestroyNow(&a.GetObject());
        Step();
    }
}

TEST_F(UnitVolleyTest, AMechsDriverWalksRecoilsAndFlinchesWhileADroneMakesNoCalls) {
    struct Case {
        const char* name;
        bool mech;
    };
    for (const Case c : {Case{"mech", true}, Case{"drone", false}}) {
        SCOPED_TRACE(c.name);
        // Both kinds run on the same tiles, column 3 of row 2 against column 9 of row 4, so only
        // the kind of unit differs.
        Unit& u = c.mech ? Mech(0, 3 + 13 * 2, 0, 50.0f)
                         : Model(HostileModels::Drone(0), 3 + 13 * 2, 0, 50.0f);
        u.moveRange = 4;
        Unit& other = c.mech ? Mech(0, 9 + 13 * 4, 1, 100.0f)
                             : Model(HostileModels::Drone(0), 9 + 13 * 4, 1, 100.0f);
        engine::Animator* own = u.GetObject().GetComponent<engine::Animator>();
        engine::Animator* theirs = other.GetObject().GetComponent<engine::Animator>();
        ASSERT_NE(own, nullptr) << "both kinds carry an animator";
        ASSERT_NE(theirs, nullptr);
        // Both have an animator, but only the mech has a driver bound to it.
        EXPECT_EQ(u.unitAnim.Get() != nullptr, c.mech);
        Step();

        bool walked = false;
        std::set<std::string> ownStates, theirStates;
        // Called on every frame, because a state such as Attack or Hit may have passed by the time
        // the sequence is over.
        const auto watch = [&] {
            walked |= own->GetBool("Move");
            ownStates.insert(own->CurrentState());
            theirStates.insert(other.GetObject().GetComponent<engine::Animator>()->CurrentState());
        };
        // Two tiles along the row, well within the move range of 4.
        u.StartRoutine(u.MoveRoutine(T(5 + 13 * 2)));
        ASSERT_TRUE(RunUntil(
            [&] {
                watch();
                return u.hasMoved;
            },
            10.0f, kFrame));
        EXPECT_EQ(walked, c.mech);
        EXPECT_FALSE(own->GetBool("Move")) << "stopped on arrival";
        EXPECT_EQ(ownStates.count("Move"), c.mech ? 1u : 0u);

        AttackInstance::GuaranteeNextHit();
        const float hull = other.HP;
        u.StartRoutine(u.AttackRoutine(&other, false, false, false));
        ASSERT_TRUE(RunUntil(
            [&] {
                watch();
                // Waits for the lock as well as the attack, so that the target's reaction is still
                // being watched.
                return u.hasAttacked && TurnControl::ClearToProceed();
            },
            10.0f, kFrame));
        // If the target had not been struck, the look for its Hit state would prove nothing.
        ASSERT_LT(other.HP, hull);
        EXPECT_EQ(ownStates.count("Attack"), c.mech ? 1u : 0u);
        EXPECT_EQ(theirStates.count("Hit"), c.mech ? 1u : 0u);
        if (!c.mech) {
            // The sets cover the move and the attack together, so neither drone may have left Idle
            // at any time.
            EXPECT_EQ(ownStates, std::set<std::string>{"Idle"});
            EXPECT_EQ(theirStates, std::set<std::string>{"Idle"});
        }
        Object::DestroyNow(&other.GetObject());
        Object::DestroyNow(&u.GetObject());
        Step();
    }
}

TEST_F(UnitVolleyTest, AHiddenHostileSitsOnTheHiddenLayerWithAllItsParts) {
    // Fog of war is switched on for this test, since hiding by tile is what it checks.
    control->enableFogOfWar = true;
    const int at = 8 + 13 * 4;
    T(at)->SetVisible(false);
    Unit& h = Model(HostileModels::Turret(0), at, 1, 20.0f, 3.0f);
    Unit& own = Model(HostileModels::Turret(0), 1 + 13 * 1, 0, 20.0f, 3.0f);
    Step();
    ASSERT_NE(h.shieldControl.Get(), nullptr);
    // Walks the whole tree with a stack of open transforms, root included. Unlike ColliderLayers
    // it takes in every object, so a set of exactly one layer means that no part was left behind.
    const auto layers = [](const Unit& u) {
        std::set<int> out;
        std::vector<const engine::Transform*> open{&u.GetTransform()};
        while (!open.empty()) {
            const engine::Transform* t = open.back();
            open.pop_back();
            out.insert(t->GetObject().Layer());
            for (int i = 0; i < t->ChildCount(); ++i) open.push_back(t->Child(i));
        }
        return out;
    };
    // The player's unit may sit on several layers, so its set is compared with itself and not with
    // a fixed number.
    const std::set<int> ownBefore = layers(own);
    // Given no tile, the hostile is judged by the one it stands on, which is hidden. The player's
    // unit is given that same hidden tile and must not change.
    h.UpdateVisibility(nullptr);
    own.UpdateVisibility(T(at));
    EXPECT_EQ(layers(h), std::set<int>{29}) << "body, weapon, shield and colliders";
    EXPECT_EQ(layers(own), ownBefore) << "the player's units are always seen";
    // Changing the tile's visibility updates the unit standing on it, with no further call.
    T(at)->SetVisible(true);
    EXPECT_EQ(layers(h), std::set<int>{31});
    h.UpdateVisibility(T(1 + 13 * 7));
    EXPECT_EQ(layers(h), std::set<int>{31}) << "judged by the tile it is given";
    // The hostile does not stand on this tile, so the change has to be passed on by the call
    // below.
    T(1 + 13 * 7)->SetVisible(false);
    h.UpdateVisibility(T(1 + 13 * 7));
    EXPECT_EQ(layers(h), std::set<int>{29});
}

using unit_turning::Angle;

TEST_F(UnitVolleyTest, SkippedAnimationsSnapTheAimAndTurnNothingElse) {
    Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f);
    Unit& t = Mech(0, 6 + 13 * 5, 1, 100.0f);
    Step();
    engine::Transform& body = a.GetTransform();
    engine::Transform& turret = *a.turretObject;
    // Body and turret must be separate transforms for the two heading checks to say different
    // things.
    ASSERT_NE(&turret, &body);
    const glm::vec3 to = t.tile->GetPos() - body.Position();
    const glm::quat heading = unit_turning::LookRotation(to);
    // The attacker has to start well off the heading, or a snap could not be seen.
    ASSERT_GT(Angle(body.Rotation(), heading), 10.0f);

    Dravik::animationSpeed = 2;
    const glm::quat rest = body.Rotation();
    // Rotate answers with the angle left to turn, so zero tells the caller not to wait.
    EXPECT_FLOAT_EQ(a.Rotate(t.GetTransform().Position()), 0.0f);
    EXPECT_LT(Angle(body.Rotation(), rest), 1e-3f) << "a skipped turn turns nothing";
    // The snap happens here: Aiming brings both body and turret onto the heading and reports
    // success.
    EXPECT_TRUE(a.Aiming(t.tile.Get(), &t, nullptr, 1.0f)) << "aimed on the first call";
    EXPECT_LT(Angle(body.Rotation(), heading), 0.05f);
    EXPECT_LT(Angle(turret.Rotation(), heading), 0.05f);

    // Played out, a turn takes frames and tells what is left.
    Dravik::animationSpeed = 0;
    // Both parts go back to where they started, so the same turn can be tried at normal speed.
    body.SetRotation(rest);
    turret.SetLocalRotation(a.turretDefaultRot);
    const float left = a.Rotate(t.GetTransform().Position());
    EXPECT_GT(left, 1.0f);
    EXPECT_GT(Angle(body.Rotation(), rest), 0.0f);
    EXPECT_FALSE(a.Aiming(t.tile.Get(), &t, nullptr, 1.0f));
}

// The ability sequences run here on their own (no ability in the list: its effect adds no
// finish delay), so what shows is the sequences' own aiming, pause and shot.
TEST_F(UnitVolleyTest, AnAbilityOnItsOwnTileSkipsTheAimAndSkippedAnimationsSkipThePause) {
    struct Case {
        const char* name;
        bool ownTile;
        int speed;     // animation speed: 0 normal, 2 skipped
        double pause;  // seconds the lock is held at least
        bool turns;
    };
    const Case cases[] = {
        {"own tile", true, 0, 0.25, false},
        {"own tile, skipped", true, 2, 0.0, false},
        {"another tile", false, 0, 0.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inAction.clear();
        // The hold time below pairs the two lists by index, so both start empty.
        inActionAt.clear();
        Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f);
        Step();
        Dravik::animationSpeed = c.speed;
        const glm::quat before = a.turretObject->Rotation();
        Tile* at = c.ownTile ? a.tile.Get() : T(9 + 13 * 6);
        a.StartRoutine(a.AimRoutineAbility(at, -1));
        ASSERT_TRUE(RunUntil([&] { return !a.inAction; }, 5.0f, kFrame));
        // Normal speed is restored before the checks, so that a failed one does not leave
        // animations skipped.
        Dravik::animationSpeed = 0;
        ASSERT_EQ(inAction, (std::vector<bool>{true, false}));
        const double held = inActionAt[1] - inActionAt[0];
        EXPECT_GE(held, c.pause - 1e-6);
        // With nothing to turn, the pause is the whole hold and has an upper bound too. Aiming at
        // another tile adds the time of the turn, so only the minimum is checked there.
        if (!c.turns) {
            EXPECT_LE(held, c.pause + 1.5 * kFrame);
        }
        // The turret is compared in world space, and more than one degree off counts as turned.
        EXPECT_EQ(Angle(a.turretObject->Rotation(), before) > 1.0f, c.turns);
        Object::DestroyNow(&a.GetObject());
        Step();
    }
}

TEST_F(UnitVolleyTest, AnAbilityShotAtAnEmptyTileArrivesWithinAFifthOfAUnit) {
    struct Case {
        const char* name;
        bool atUnit;
        float threshold;
    };
    for (const Case c : {Case{"empty tile", false, 0.2f}, Case{"shielded unit", true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        inAction.clear();
        Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f);
        const int at = 7 + 13 * 5;
        // Null for the empty tile, which the sequence must accept as a shot at the ground alone.
        Unit* t = c.atUnit ? &Mech(0, at, 1, 100.0f, 3.0f) : nullptr;
        Step();
        a.StartRoutine(a.AttackRoutineAbility(T(at), t, ShotModels::WeaponShot(kScatter), -1));
        ASSERT_TRUE(RunUntil([] { return !Shots().empty(); }, 5.0f, kFrame));
        // Read on the first frame of the flight, while the shot still exists. The smaller
        // threshold brings it closer to the aimed point before it counts as arrived.
        EXPECT_FLOAT_EQ(Shots()[0]->hitThreshold, c.threshold);
        // The sequence and the lock end separately, so both are waited for.
        ASSERT_TRUE(
            RunUntil([&] { return !a.inAction && TurnControl::ClearToProceed(); }, 10.0f, kFrame));
        EXPECT_FALSE(a.waitingForAbilityHit);
        EXPECT_EQ(inAction, (std::vector<bool>{true, false}));
        RunFor(1.0f);
        if (t) Object::DestroyNow(&t->GetObject());
        Object::DestroyNow(&a.GetObject());
        Step();
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no hit report"), 0);
}

TEST_F(UnitVolleyTest, PowerSurgeAndAutoTriggerGrantAnActionByTheirDraws) {
    using testing::Draw;
    using testing::ValueNear;
    // surge and trigger are the levels given to the attacker; draws are the random values handed
    // out next, in that order.
    struct Case {
        const char* name;
        int surge, trigger;
        bool kill;
        std::vector<Draw> draws;
        const char* grant;  // the text of the grant, none without
    };
    // Surge needs a kill: level 1 then succeeds below 0.5, level 2 without a draw. Trigger needs
    // no kill and succeeds below a quarter per level, so 0.74 is enough at level 3. In the last
    // case surge draws 0.6 and fails, and only then does trigger draw its 0.2, which is below
    // 0.25.
    const Case cases[] = {
        {"surge 2 after a kill", 2, 0, true, {}, "Power Surge!"},
        {"surge 1, a draw below a half", 1, 0, true, {ValueNear(0.49f)}, "Power Surge!"},
        {"surge 1, a draw above a half", 1, 0, true, {ValueNear(0.51f)}, nullptr},
        {"surge 2 without a kill", 2, 0, false, {}, nullptr},
        {"trigger 1, a draw below a quarter", 0, 1, false, {ValueNear(0.24f)}, "Auto-Trigger"},
        {"trigger 1, a draw above a quarter", 0, 1, false, {ValueNear(0.26f)}, nullptr},
        {"trigger 3, below three quarters", 0, 3, false, {ValueNear(0.74f)}, "Auto-Trigger"},
        {"surge misses, trigger takes",
         1,
         1,
         true,
         {ValueNear(0.6f), ValueNear(0.2f)},
         "Auto-Trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts.clear();
        Unit& a = Model(HostileModels::Turret(0), 2 + 13 * 1, 0, 50.0f);
        Unit& t = Mech(0, 6 + 13 * 5, 1, c.kill ? 1.0f : 100.0f);
        const engine::Ref<Unit> target = &t;
        a.powerSurge = c.surge;
        a.autoTrigger = c.trigger;
        // Set beforehand so that a grant can be seen to clear it.
        a.hasMoved = true;
        // Facing away, so the turret has a long way back after the shot.
        const glm::vec3 away = a.GetTransform().Position() * 2.0f - t.GetTransform().Position();
        // The point mirrors the target through the attacker: with the attacker at 1 and the target
        // at 4 on an axis it is 2 - 4 = -2. Keeping the attacker's own height prevents a tilt.
        a.GetTransform().LookAt({away.x, a.GetTransform().Position().y, away.z});
        // Called after the turn, so that the rest pose is the one facing away.
        a.SetDefaultRotation();
        Step();
        const float hull = t.HP;
        AttackInstance::GuaranteeNextHit();
        a.Attack(&t, false, false);
        ASSERT_TRUE(RunUntil([&] { return t.HP != hull; }, 10.0f, kFrame));
        // The attack has landed and the sequence waits for its turret: the draws come next.
        ASSERT_TRUE(a.inAction);
        // If the sequence were already finished, its draws would have been made and arranging them
        // now would be too late.
        ASSERT_FALSE(a.hasAttacked);
        EXPECT_EQ(t.HP <= 0.0f, c.kill);
        // Arranged only after the landing, so that no earlier draw of the attack can use up these
        // values.
        testing::ArrangeDraws(c.draws);
        a.aiming = true;  // the turret's way back is cut short
        // One frame is enough for the sequence to stop waiting, make its draws and finish.
        Step(kFrame);
        a.aiming = false;
        ASSERT_FALSE(a.inAction);
        const bool granted = c.grant != nullptr;
        // A grant leaves one action and clears both the attacked and the moved mark; without one
        // the turn is spent.
        EXPECT_EQ(a.actionRemain, granted ? 1 : 0);
        EXPECT_EQ(a.hasAttacked, !granted);
        EXPECT_EQ(a.hasMoved, !granted);
        // Each text is counted, so the granted one must appear exactly once and the other not at
        // all. The test of granted comes first because the grant text may be null.
        for (const char* text : {"Power Surge!", "Auto-Trigger"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text),
                      granted && std::string(text) == c.grant ? 1 : 0)
                << text;
        // Outlasts the 2.5 s that a kill holds the lock, so the next case starts with it free.
        RunFor(3.0f);
        if (target) Object::DestroyNow(&target->GetObject());
        Object::DestroyNow(&a.GetObject());
        Step();
    }
}

}  // namespace
}  // namespace Korvane::units_test
