/*
 * Builds the keyframe clips of mechs, drones and turrets and the one state machine that plays
 * them. Each clip function returns a map from slot name to clip, and the controller's states refer
 * to the same slot names, so Attach can pair the shared controller with a different set of clips
 * for each model. Keys find their parts by name and are offsets from the rest pose, which is why a
 * torso resting at hip height starts at zero. Clips that lead back to walking or standing end at
 * zero offset, while the collapse clips end in their fallen pose.
 */
#include "assets/models/MechAnimations.h"

#include "platform/Object.h"

#include <memory>

namespace Korvane {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimatorController;
using Kind = AnimatorController::Condition::Kind;
using Clips = std::map<std::string, AnimationClipPtr>;

namespace {

// Sets the same position keys on several parts (an arm and the mount its weapon hangs on
// move as one).
void Positions(AnimationClip& c, std::initializer_list<const char*> parts,
               std::initializer_list<std::pair<float, glm::vec3>> keys) {
    for (const char* part : parts)
        for (const auto& [t, v] : keys) c.Position(part, t, v);
}

// Keys are pairs of a time in seconds and angles in degrees about x, y and z.
void Rotations(AnimationClip& c, const char* part,
               std::initializer_list<std::pair<float, glm::vec3>> keys) {
    for (const auto& [t, v] : keys) c.Rotation(part, t, v);
}

constexpr float kStride = 0.8f;  // one walk cycle: two steps

}  // namespace

const engine::AnimatorControllerPtr& MechAnimations::UnitController() {
    // The static local is built on the first call and then shared by all animators, so a change to
    // it would reach every unit at once.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->bools = {"Move"};
        c->triggers = {"Attack", "AttackMelee", "Hit", "Destroy"};
        // Back to walking or standing once a one-shot clip is over.
        const std::vector<AnimatorController::Transition> back = {
            {"Move", {{Kind::IfTrue, "Move"}}, true, 0.15f},
            {"Idle", {}, true, 0.15f},
        };
        // Idle and Move leave as soon as the bool flips, while the one-shot states share the list
        // above. In that list Idle has no condition, so Move has to come first to be chosen while
        // the bool is set. Destroy has an empty list and therefore no way back of its own.
        c->states = {
            {"Idle", "Idle", false, {{"Move", {{Kind::IfTrue, "Move"}}, false, 0.15f}}},
            {"Move", "Move", false, {{"Idle", {{Kind::IfFalse, "Move"}}, false, 0.2f}}},
            {"Attack", "Attack", false, back},
            {"AttackMelee", "AttackMelee", false, back},
            {"Hit", "Hit", false, back},
            {"Destroy", "Destroy", true, {}},
        };
        // These start from whatever state is playing, so a hit can cut into an attack and no state
        // has to list the triggers itself.
        c->anyState = {
            {"Destroy", {{Kind::Trigger, "Destroy"}}, false, 0.1f},
            {"Attack", {{Kind::Trigger, "Attack"}}, false, 0.05f},
            {"AttackMelee", {{Kind::Trigger, "AttackMelee"}}, false, 0.05f},
            {"Hit", {{Kind::Trigger, "Hit"}}, false, 0.05f},
        };
        return engine::AnimatorControllerPtr(std::move(c));
    }();
    return controller;
}

// The hip height is used for the collapse alone; the other mech clips use fixed offsets that suit
// all sizes. Part names must match the nodes built for the mech.
Clips MechAnimations::MechClips(float hip) {
    Clips clips;

    auto idle = std::make_shared<AnimationClip>("MechIdle", 2.4f, true);
    Positions(*idle, {"TorsoObj"}, {{0.0f, {0, 0, 0}}, {1.2f, {0, -0.012f, 0}}, {2.4f, {0, 0, 0}}});
    // The arms already ride on the torso, so these keys add to its motion. Their low point comes
    // at 1.3 s against the torso's 1.2 s, which makes them trail slightly.
    Positions(*idle, {"ArmL", "ArmMountL", "ArmR", "ArmMountR"},
              {{0.0f, {0, 0, 0}}, {1.3f, {0, -0.008f, 0}}, {2.4f, {0, 0, 0}}});
    clips["Idle"] = idle;

    // The walk: the torso dips at each footfall and sways over the standing leg, the legs roll
    // and turn with the stride, the arms swing against it.
    auto move = std::make_shared<AnimationClip>("MechMove", kStride, true);
    // A quarter cycle is 0.2 s: the torso is lowest at 0.2 and 0.6 s, once per step, and leans
    // furthest sideways at 0 and 0.4 s. The last key repeats the first so that the loop closes
    // without a jump.
    const float q = kStride / 4.0f;
    Positions(*move, {"TorsoObj"},
              {{0, {-0.015f, 0, 0}},
               {q, {0, -0.035f, 0}},
               {2 * q, {0.015f, 0, 0}},
               {3 * q, {0, -0.035f, 0}},
               {kStride, {-0.015f, 0, 0}}});
    Rotations(*move, "Base",
              {{0, {0, -3.0f, -2.5f}}, {2 * q, {0, 3.0f, 2.5f}}, {kStride, {0, -3.0f, -2.5f}}});
    Positions(*move, {"ArmL", "ArmMountL"},
              {{0, {0, 0, 0.035f}}, {2 * q, {0, 0, -0.035f}}, {kStride, {0, 0, 0.035f}}});
    // The right arm has the left arm's keys with the sign turned, half a cycle apart.
    Positions(*move, {"ArmR", "ArmMountR"},
              {{0, {0, 0, -0.035f}}, {2 * q, {0, 0, 0.035f}}, {kStride, {0, 0, -0.035f}}});
    clips["Move"] = move;

    // Firing: the guns and arms kick back, the torso gives and the legs rock on their heels.
    auto attack = std::make_shared<AnimationClip>("MechAttack", 0.5f, false);
    // The arms' kick adds to the torso's: about 0.08 plus 0.05 back at the peak, with the arms
    // home by 0.35 s and the heavier torso only at 0.5 s.
    Positions(*attack, {"ArmL", "ArmMountL", "ArmR", "ArmMountR"},
              {{0, {0, 0, 0}}, {0.05f, {0, 0.01f, -0.08f}}, {0.35f, {0, 0, 0}}});
    Positions(*attack, {"WeapMountL", "WeapMountR"},
              {{0, {0, 0, 0}}, {0.05f, {0, 0, -0.07f}}, {0.3f, {0, 0, 0}}});
    Positions(*attack, {"TorsoObj"},
              {{0, {0, 0, 0}}, {0.06f, {0, -0.012f, -0.05f}}, {0.5f, {0, 0, 0}}});
    Rotations(*attack, "Base", {{0, {0, 0, 0}}, {0.08f, {-2.0f, 0, 0}}, {0.5f, {0, 0, 0}}});
    clips["Attack"] = attack;

    // A blow at close quarters: wind up, lunge with the right arm, recover.
    auto melee = std::make_shared<AnimationClip>("MechAttackMelee", 0.7f, false);
    Positions(*melee, {"TorsoObj"},
              {{0, {0, 0, 0}},
               {0.25f, {0, -0.01f, -0.05f}},
               {0.4f, {0, -0.03f, 0.14f}},
               {0.7f, {0, 0, 0}}});
    // Only the right arm is keyed; the left just follows the torso. At 0.4 s the torso is 0.14
    // forward and the arm another 0.24, so with the torso facing ahead the fist reaches 0.38
    // beyond its rest place.
    Positions(*melee, {"ArmR", "ArmMountR"},
              {{0, {0, 0, 0}},
               {0.25f, {0, 0.02f, -0.06f}},
               {0.4f, {0, 0.03f, 0.24f}},
               {0.7f, {0, 0, 0}}});
    Rotations(*melee, "Base",
              {{0, {0, 0, 0}}, {0.25f, {-2.0f, 0, 0}}, {0.4f, {4.0f, 0, 0}}, {0.7f, {0, 0, 0}}});
    clips["AttackMelee"] = melee;

    // Taking a hit: thrown back and twisted, then steadied.
    auto hit = std::make_shared<AnimationClip>("MechHit", 0.45f, false);
    // The key at 0.2 s swings slightly past the rest position before settling, as the one for the
    // legs does.
    Positions(*hit, {"TorsoObj"},
              {{0, {0, 0, 0}},
               {0.06f, {0.02f, -0.03f, -0.08f}},
               {0.2f, {-0.01f, 0, 0.01f}},
               {0.45f, {0, 0, 0}}});
    Rotations(
        *hit, "Base",
        {{0, {0, 0, 0}}, {0.08f, {-5.0f, 0, 3.0f}}, {0.2f, {1.0f, 0, -1.5f}}, {0.45f, {0, 0, 0}}});
    Positions(*hit, {"ArmL", "ArmMountL", "ArmR", "ArmMountR"},
              {{0, {0, 0, 0}}, {0.06f, {0, 0.03f, -0.04f}}, {0.45f, {0, 0, 0}}});
    clips["Hit"] = hit;

    // The collapse: the legs buckle and lean, the torso sinks onto them and slumps forward,
    // the arms hang. It holds its last pose.
    auto destroy = std::make_shared<AnimationClip>("MechDestroy", 1.6f, false);
    const float legs = 0.45f;                // what is left of the legs' height
    // Legs and torso are separate nodes under the root, so squashing the legs does not lower the
    // torso and it must be moved by the same amount. A hip of 0.6 gives 0.33: the legs shrink to
    // 0.27 and the torso pivot comes down to 0.27 too.
    const float drop = hip * (1.0f - legs);  // the torso sinks onto them
    destroy->Scale("Base", 0, {1, 1, 1})
        .Scale("Base", 0.5f, {1.02f, 0.8f, 1.02f})
        .Scale("Base", 1.2f, {1.08f, legs, 1.08f});
    Rotations(*destroy, "Base", {{0, {0, 0, 0}}, {0.5f, {0, 0, 4.0f}}, {1.2f, {0, 0, 9.0f}}});
    // Halfway keys match as well: at 0.5 s a hip of 0.6 has lost 0.12 of leg height and the torso
    // has sunk 0.1155. The repeated last key keeps the torso in place while its tilt eases from 18
    // to 16 degrees.
    Positions(*destroy, {"TorsoObj"},
              {{0, {0, 0, 0}},
               {0.5f, {0, -drop * 0.35f, 0}},
               {1.2f, {0.03f, -drop, 0.02f}},
               {1.6f, {0.03f, -drop, 0.02f}}});
    Rotations(*destroy, "TorsoObj",
              {{0, {0, 0, 0}},
               {0.5f, {6.0f, 0, 3.0f}},
               {1.2f, {18.0f, 0, 8.0f}},
               {1.6f, {16.0f, 0, 8.0f}}});
    Positions(*destroy, {"ArmL", "ArmMountL", "ArmR", "ArmMountR"},
              {{0, {0, 0, 0}}, {1.0f, {0, -0.06f, 0.02f}}});
    clips["Destroy"] = destroy;
    return clips;
}

// Drone clips move the whole body through its Turret part; hover is needed only for the length of
// the fall.
Clips MechAnimations::DroneClips(float hover) {
    Clips clips;
    auto idle = std::make_shared<AnimationClip>("DroneIdle", 2.0f, true);
    Positions(*idle, {"Turret"}, {{0, {0, 0, 0}}, {1.0f, {0, 0.04f, 0}}, {2.0f, {0, 0, 0}}});
    clips["Idle"] = idle;

    auto move = std::make_shared<AnimationClip>("DroneMove", 0.6f, true);
    Positions(*move, {"Turret"}, {{0, {0, 0, 0}}, {0.3f, {0, 0.02f, 0}}, {0.6f, {0, 0, 0}}});
    clips["Move"] = move;

    auto attack = std::make_shared<AnimationClip>("DroneAttack", 0.4f, false);
    Positions(*attack, {"Barrel"}, {{0, {0, 0, 0}}, {0.04f, {0, 0, -0.06f}}, {0.3f, {0, 0, 0}}});
    Positions(*attack, {"Turret"}, {{0, {0, 0, 0}}, {0.05f, {0, 0, -0.03f}}, {0.4f, {0, 0, 0}}});
    clips["Attack"] = attack;
    // Both attack slots hold the same clip object, so editing one edits the other.
    clips["AttackMelee"] = attack;

    auto hit = std::make_shared<AnimationClip>("DroneHit", 0.4f, false);
    Positions(*hit, {"Turret"},
              {{0, {0, 0, 0}},
               {0.05f, {0.04f, 0.05f, -0.07f}},
               {0.2f, {-0.02f, -0.01f, 0.02f}},
               {0.4f, {0, 0, 0}}});
    clips["Hit"] = hit;

    // Falls out of the air, tumbling, and lies on the ground.
    auto destroy = std::make_shared<AnimationClip>("DroneDestroy", 1.2f, false);
    // The fall stops 0.12 short of the hover height to leave room for the body: a hover of 1.0
    // gives a drop of 0.88. A hover below 0.12 would turn the drop into a rise.
    const float ground = hover - 0.12f;
    Positions(*destroy, {"Turret"},
              {{0, {0, 0, 0}},
               {0.25f, {0, 0.06f, 0}},
               {1.0f, {0.05f, -ground, 0.05f}},
               {1.2f, {0.05f, -ground, 0.05f}}});
    Rotations(*destroy, "Turret", {{0, {0, 0, 0}}, {1.0f, {30.0f, 0, 25.0f}}});
    clips["Destroy"] = destroy;
    return clips;
}

Clips MechAnimations::TurretClips(float top) {
    Clips clips;
    // A turret stands still: its idle and move clips animate nothing.
    auto still = std::make_shared<AnimationClip>("TurretIdle", 1.0f, true);
    // One clip without keys fills both slots, so the controller's Idle and Move states still have
    // something to play.
    clips["Idle"] = still;
    clips["Move"] = still;

    auto attack = std::make_shared<AnimationClip>("TurretAttack", 0.4f, false);
    Positions(*attack, {"Barrel"}, {{0, {0, 0, 0}}, {0.04f, {0, 0, -0.08f}}, {0.3f, {0, 0, 0}}});
    clips["Attack"] = attack;
    clips["AttackMelee"] = attack;

    auto hit = std::make_shared<AnimationClip>("TurretHit", 0.4f, false);
    Positions(*hit, {"Turret"},
              {{0, {0, 0, 0}}, {0.05f, {0.03f, 0.02f, -0.05f}}, {0.4f, {0, 0, 0}}});
    clips["Hit"] = hit;

    // The head sags off its mount and the base settles.
    auto destroy = std::make_shared<AnimationClip>("TurretDestroy", 1.2f, false);
    // The head sinks by 0.3 of its height, so a top of 1.0 drops it 0.3, and it does so over the
    // same second in which the base loses a fifth of its height.
    Positions(*destroy, {"Turret"}, {{0, {0, 0, 0}}, {1.0f, {0.04f, -top * 0.3f, 0}}});
    Rotations(*destroy, "Turret", {{0, {0, 0, 0}}, {1.0f, {22.0f, 0, -16.0f}}});
    destroy->Scale("Base", 0, {1, 1, 1}).Scale("Base", 1.0f, {1.04f, 0.8f, 1.04f});
    clips["Destroy"] = destroy;
    return clips;
}

// Adds a new animator at each call, so call it once per root. The map's keys must be the slot
// names used by the controller's states.
engine::Animator& MechAnimations::Attach(engine::Object& root, Clips clips) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(UnitController());
    animator.SetOverride(std::move(clips));
    return animator;
}

}  // namespace Korvane
