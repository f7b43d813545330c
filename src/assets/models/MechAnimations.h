#pragma once

#include "platform/anim/Animator.h"

#include <map>
#include <string>

namespace engine {
class Object;
}

namespace Korvane {

// The animations of the unit models: one controller for every unit and each kind of model's
// default clips, written as keyframes of the part names the models carry (see
// UnitModelParts). The clips move what aiming leaves alone: a mech's legs ("Base"), the torso's
// position ("TorsoObj"), the arms with their weapon mounts; a hostile's "Turret" position and
// its "Barrel". Only the collapse, when nothing aims any more, turns the torso or turret.
//
// The controller: bool "Move" switches "Idle" and "Move"; the triggers "Attack",
// "AttackMelee" and "Hit" play their one-shot clip from any state and return to "Move" or
// "Idle" as the bool says; "Destroy" plays the collapse and stays collapsed. Clip slots:
// "Idle", "Move", "Attack", "AttackMelee", "Hit", "Destroy".
class MechAnimations {
public:
    static const engine::AnimatorControllerPtr& UnitController();

    // Default clips by slot: a mech standing `hip` units tall at the hips, a drone hovering
    // `hover` above the ground, a turret whose head sits `top` above its base.
    static std::map<std::string, engine::AnimationClipPtr> MechClips(float hip);
    static std::map<std::string, engine::AnimationClipPtr> DroneClips(float hover);
    static std::map<std::string, engine::AnimationClipPtr> TurretClips(float top);

    // Gives a model root an animator with the unit controller and the clips as its override.
    static engine::Animator& Attach(engine::Object& root,
                                    std::map<std::string, engine::AnimationClipPtr> clips);
};

}  // namespace Korvane
