#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/AnimatorController.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays the clips of a controller's states on the named parts under its object, on the scaled
// clock (a time scale of 2.5 plays them 2.5 times as fast, 0 holds them), after the per-frame
// calls. Game code drives it through the controller's parameters: bools ("Move") and triggers
// ("Attack", "Hit"). A parameter the controller does not know is reported once in the log.
//
// Parts are found by name, depth first, when a state begins; a part's rest pose is its local
// pose when first found. A channel that the current clip does not animate returns to the rest
// pose, so a clip that ends leaves nothing behind. On a state change the pose blends from where
// the parts stand over the transition's fade.
class Animator : public Component {
public:
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    // The clips that replace the controller's, by slot; a slot given no clip keeps the
    // controller's. Takes effect when a state next begins.
    void SetOverride(std::map<std::string, AnimationClipPtr> clips);
    void SetOverrideClip(const std::string& slot, AnimationClipPtr clip);
    // The clip a slot plays now: the override's, else the controller's; none when neither.
    AnimationClipPtr ClipOf(const std::string& slot) const;
    // Its length in seconds, 0 without a clip.
    float ClipLength(const std::string& slot) const;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // The state playing now (empty before the first frame) and the seconds since it began.
    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return elapsed_; }
    // Whether the current state's clip is one-shot and has played to its end.
    bool StateFinished() const;

    // Runs the animator by `seconds`: transitions, the clock, the pose. The per-frame step does
    // it with the scaled frame time; tests and tools may call it directly.
    void Advance(float seconds);

    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Part {
        Ref<Transform> transform;
        bool searched = false;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        // The pose when the last state change began, and which channels are off their rest.
        glm::vec3 fromPosition{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 fromScale{1.0f};
        bool movedPosition = false, movedRotation = false, movedScale = false;
    };

    bool Known(const std::vector<std::string>& names, const std::string& name) const;
    void Warn(const std::string& name) const;
    void Enter(const AnimatorController::State& state, float fade);
    // Takes the first transition that holds; true when one was taken.
    bool TakeTransition(bool finished);
    bool Holds(const AnimatorController::Transition& t, bool finished) const;
    Part* Bind(const std::string& name);
    // Pairs each part, in the order of parts_, with the clip's track that poses it.
    void PairTracks();
    void Pose();

    AnimatorControllerPtr controller_;
    std::map<std::string, AnimationClipPtr> override_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;  // set and not yet used
    std::string state_;
    AnimationClipPtr clip_;  // the current state's
    float elapsed_ = 0.0f;
    float fade_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::map<std::string, Part> parts_;
    // For each part in the order of parts_, the place of the last of the clip's tracks that
    // names it, or -1: the same track a lookup by name would find, found once per state rather
    // than per frame. Paired again when a state begins or the clip or the parts grow.
    std::vector<int> trackOfPart_;
    bool paired_ = false;
    std::size_t pairedTracks_ = 0;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
