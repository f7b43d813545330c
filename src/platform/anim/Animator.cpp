/*
 * Runs a state machine whose states play clips, and writes the blended result to the local
 * transforms of named parts. Each late update goes through Advance, which takes a transition, adds
 * the time, hands over from ended clips and then calls Pose. Enter starts a state: it resets the
 * clocks, binds the clip's parts and stores their current pose as the start of the fade. Parts
 * stay bound across states, so those a new clip does not move can return to their rest pose.
 */
#include "platform/anim/Animator.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The transform's own Euler order: Z first, then X, then Y.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Quaternion products apply the rightmost factor first, hence Z stands last.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Direct children are all checked before any subtree is entered, so a direct child wins over a
// deeper one of the same name. The root itself is not matched.
Transform* FindDeep(Transform& root, const std::string& name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        Transform* child = root.Child(i);
        if (child->GetObject().Name() == name) return child;
    }
    for (int i = 0; i < root.ChildCount(); ++i)
        if (Transform* found = FindDeep(*root.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

// parts_ is kept, so rest poses recorded earlier survive a change of controller. The emptied
// state_ makes the next Advance enter the first state; on an inactive animator, OnEnable does that
// later.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    bools_.clear();
    triggers_.clear();
    state_.clear();
    clip_.reset();
    paired_ = false;
    if (controller_)
        for (const std::string& b : controller_->bools) bools_[b] = false;
    if (IsActiveAndEnabled()) Advance(0.0f);
}

// Enter looks the clip up, so the running state keeps its old clip until a state is entered again.
void Animator::SetOverride(std::map<std::string, AnimationClipPtr> clips) {
    override_ = std::move(clips);
}

void Animator::SetOverrideClip(const std::string& slot, AnimationClipPtr clip) {
    override_[slot] = std::move(clip);
}

AnimationClipPtr Animator::ClipOf(const std::string& slot) const {
    // A null override counts as none and falls through to the controller's clip.
    if (const auto it = override_.find(slot); it != override_.end() && it->second)
        return it->second;
    if (controller_)
        if (const auto it = controller_->clips.find(slot); it != controller_->clips.end())
            return it->second;
    return nullptr;
}

float Animator::ClipLength(const std::string& slot) const {
    const AnimationClipPtr clip = ClipOf(slot);
    return clip ? clip->Length() : 0.0f;
}

bool Animator::Known(const std::vector<std::string>& names, const std::string& name) const {
    if (controller_ && std::find(names.begin(), names.end(), name) != names.end()) return true;
    Warn(name);
    return false;
}

void Animator::Warn(const std::string& name) const {
    // insert reports true only for a new name, so each unknown parameter is logged once per
    // animator instead of every frame.
    if (warned_.insert(name).second)
        Log::Warning("animator of " + GetObject().Name() + " has no parameter \"" + name + "\"");
}

void Animator::SetBool(const std::string& name, bool value) {
    if (controller_ && Known(controller_->bools, name)) bools_[name] = value;
    if (!controller_) Warn(name);
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// A trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// controller is replaced.
void Animator::SetTrigger(const std::string& name) {
    if (controller_ && Known(controller_->triggers, name)) triggers_.insert(name);
    if (!controller_) Warn(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return triggers_.count(name) > 0;
}

// A looping clip never finishes, so transitions marked whenFinished do not fire from it.
bool Animator::StateFinished() const {
    if (state_.empty()) return false;
    if (!clip_) return true;  // a state with no clip is over at once
    return !clip_->Loops() && elapsed_ >= clip_->Length();
}

void Animator::OnEnable() {
    // An animator enabled again with a state resumes where it stopped.
    if (state_.empty()) Advance(0.0f);
}

void Animator::OnLateUpdate() {
    Advance(Time::DeltaTime());
}

// All conditions must hold together; a transition with none, and without whenFinished, holds at
// once.
bool Animator::Holds(const AnimatorController::Transition& t, bool finished) const {
    if (t.whenFinished && !finished) return false;
    for (const auto& c : t.conditions) {
        switch (c.kind) {
            case AnimatorController::Condition::Kind::IfTrue:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorController::Condition::Kind::IfFalse:
                if (GetBool(c.parameter)) return false;
                break;
            case AnimatorController::Condition::Kind::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

// Takes at most one transition: the first that holds and has a known target, any-state ones before
// the state's own. The result tells whether a state was entered.
bool Animator::TakeTransition(bool finished) {
    const AnimatorController::State* current = controller_->Find(state_);
    if (!current) return false;
    const auto take = [&](const AnimatorController::Transition& t) {
        const AnimatorController::State* to = controller_->Find(t.to);
        // An unknown target leaves the triggers set and lets the search go on.
        if (!to) return false;
        // Only the triggers this transition tests are used up; others stay set for later ones.
        for (const auto& c : t.conditions)
            if (c.kind == AnimatorController::Condition::Kind::Trigger)
                triggers_.erase(c.parameter);
        Enter(*to, t.fade);
        return true;
    };
    // A final state ignores any-state transitions but can still leave through its own.
    if (!current->final)
        for (const auto& t : controller_->anyState) {
            if (!Holds(t, finished)) continue;
            const bool onTrigger =
                std::any_of(t.conditions.begin(), t.conditions.end(), [](const auto& c) {
                    return c.kind == AnimatorController::Condition::Kind::Trigger;
                });
            // Without this, a bool that stays true would enter the same state anew every frame and
            // hold its clip at the start. A trigger is used up when taken, so it may restart the
            // state.
            if (t.to == state_ && !onTrigger) continue;
            if (take(t)) return true;
        }
    for (const auto& t : current->transitions)
        if (Holds(t, finished) && take(t)) return true;
    return false;
}

void Animator::Enter(const AnimatorController::State& state, float fade) {
    state_ = state.name;
    clip_ = ClipOf(state.slot);
    paired_ = false;
    elapsed_ = 0.0f;
    fade_ = std::isfinite(fade) ? std::max(fade, 0.0f) : 0.0f;
    fadeElapsed_ = 0.0f;
    // Parts not yet found (a weapon mounted since) are looked for again.
    for (auto& [name, part] : parts_)
        if (!part.transform) part.searched = false;
    // Binding comes before the loop below so that newly found parts get a fade start too.
    if (clip_)
        for (const auto& track : clip_->Tracks()) Bind(track.part);
    for (auto& [name, part] : parts_) {
        Transform* t = part.transform.Get();
        if (!t) continue;
        // Taking the live pose, not the old clip's target, lets a fade that is interrupted halfway
        // go on without a jump.
        part.fromPosition = t->LocalPosition();
        part.fromRotation = t->LocalRotation();
        part.fromScale = t->LocalScale();
    }
}

// Finds a part once and records the pose it has at that moment as its rest pose. After a failed
// search, searched blocks further searches and warnings until the next Enter.
Animator::Part* Animator::Bind(const std::string& name) {
    Part& part = parts_[name];
    if (part.transform) return &part;
    if (part.searched) return nullptr;
    part.searched = true;
    Transform* t = name.empty() ? &GetTransform() : FindDeep(GetTransform(), name);
    if (!t) {
        Log::Warning("animator of " + GetObject().Name() + " finds no part \"" + name + "\"");
        return nullptr;
    }
    part.transform = t;
    part.restPosition = t->LocalPosition();
    part.restRotation = t->LocalRotation();
    part.restScale = t->LocalScale();
    part.fromPosition = part.restPosition;
    part.fromRotation = part.restRotation;
    part.fromScale = part.restScale;
    return &part;
}

void Animator::Advance(float seconds) {
    if (!controller_ || controller_->states.empty()) return;
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    if (state_.empty() || !controller_->Find(state_)) Enter(controller_->states.front(), 0.0f);
    // Transitions come before the time is added, so a state entered here already plays this step.
    TakeTransition(StateFinished());
    elapsed_ += seconds;
    fadeElapsed_ += seconds;
    // A one-shot clip that ends within this step hands over at its end, with what is left of
    // the step. A few hand-overs at most, so states without clips cannot loop for ever.
    for (int i = 0; i < 4 && StateFinished(); ++i) {
        // Must be read before TakeTransition, since Enter replaces clip_ and resets elapsed_. With
        // a clip of length 1 and elapsed_ at 1.25, the next state starts at 0.25.
        const float over = clip_ ? elapsed_ - clip_->Length() : 0.0f;
        if (!TakeTransition(true)) break;
        elapsed_ = over;
        fadeElapsed_ = over;
    }
    Pose();
}

// Stores for each part the index of its track in the current clip, or -1 if it has none, so Pose
// need not compare names each frame. Entries follow the iteration order of parts_, which Pose
// walks the same way.
void Animator::PairTracks() {
    const std::vector<AnimationClip::Track>* tracks = clip_ ? &clip_->Tracks() : nullptr;
    trackOfPart_.assign(parts_.size(), -1);
    if (tracks) {
        std::size_t p = 0;
        for (const auto& [name, part] : parts_) {
            for (std::size_t i = tracks->size(); i-- > 0;)
                if ((*tracks)[i].part == name) {
                    trackOfPart_[p] = static_cast<int>(i);
                    break;
                }
            ++p;
        }
    }
    pairedTracks_ = tracks ? tracks->size() : 0;
    paired_ = true;
}

void Animator::Pose() {
    const float w = fade_ > 0.0f ? std::clamp(fadeElapsed_ / fade_, 0.0f, 1.0f) : 1.0f;
    const float time = clip_ ? clip_->LocalTime(elapsed_) : 0.0f;
    // Enter and SetController clear paired_; the size checks also catch a part or track added
    // since the pairing.
    if (!paired_ || trackOfPart_.size() != parts_.size() ||
        pairedTracks_ != (clip_ ? clip_->Tracks().size() : 0))
        PairTracks();
    const bool relative = clip_ && clip_->Relative();
    std::size_t p = 0;
    for (auto& [name, part] : parts_) {
        const int track = trackOfPart_[p++];
        Transform* t = part.transform.Get();
        if (!t) continue;
        // An index of 0 or more implies that clip_ is set, because the pairing is redone whenever
        // the clip changes.
        const AnimationClip::PartPose pose =
            track >= 0 ? clip_->Sample(clip_->Tracks()[static_cast<std::size_t>(track)], time)
                       : AnimationClip::PartPose{};
        if (pose.hasPosition || part.movedPosition) {
            glm::vec3 target = part.restPosition;
            if (pose.hasPosition)
                target = relative ? part.restPosition + pose.position : pose.position;
            t->SetLocalPosition(glm::mix(part.fromPosition, target, w));
            // A part the new clip does not move keeps its flag while it fades back to rest. With a
            // fade of 0.5, w is 0.5 at 0.25 seconds; at 1 the rest pose is written, the flag
            // clears and the part is left alone from then on.
            part.movedPosition = pose.hasPosition || w < 1.0f;
        }
        if (pose.hasRotation || part.movedRotation) {
            glm::quat target = part.restRotation;
            if (pose.hasRotation)
                target = relative ? part.restRotation * FromEuler(pose.rotation)
                                  : FromEuler(pose.rotation);
            t->SetLocalRotation(glm::normalize(glm::slerp(part.fromRotation, target, w)));
            part.movedRotation = pose.hasRotation || w < 1.0f;
        }
        if (pose.hasScale || part.movedScale) {
            glm::vec3 target = part.restScale;
            // Relative scale multiplies per axis: rest 2 with key 1.5 gives 3.
            if (pose.hasScale) target = relative ? part.restScale * pose.scale : pose.scale;
            t->SetLocalScale(glm::mix(part.fromScale, target, w));
            part.movedScale = pose.hasScale || w < 1.0f;
        }
    }
}

}  // namespace engine
