#pragma once

#include "platform/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The states and transitions that animators play, shared by every animator that uses them.
// Each state plays the clip of one slot; an animator may fill or replace the slots' clips with
// an override of its own (one controller for every unit, each unit with its own clips).
struct AnimatorController {
    struct Condition {
        enum class Kind { IfTrue, IfFalse, Trigger };
        Kind kind;
        std::string parameter;
    };
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;  // all must hold; the triggers among them are used up
        bool whenFinished = false;          // also: the state's one-shot clip has played to its end
        float fade = 0.1f;                  // seconds of blending from the pose of the moment
    };
    struct State {
        std::string name;
        std::string slot;    // the clip slot it plays
        bool final = false;  // nothing leaves it, not even the any-state transitions
        std::vector<Transition> transitions;
    };

    std::vector<std::string> bools;     // parameters, false to begin with
    std::vector<std::string> triggers;  // parameters, set until a transition uses them
    std::vector<State> states;          // the first is where an animator starts
    // Checked before the current state's own, from every state that is not final. One of them
    // leads into the state it starts from only on a trigger (a trigger restarts it).
    std::vector<Transition> anyState;
    std::map<std::string, AnimationClipPtr> clips;  // the controller's own clip of each slot

    const State* Find(const std::string& name) const {
        for (const State& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
