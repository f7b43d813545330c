/*
 * Checks the Animator on a three-part rig built anew for each test. SetBool and SetTrigger set
 * parameters, Step or Advance moves the clock, and the controller's transitions then pick the
 * state whose clip poses the parts found by name. Tests read the result from CurrentState and from
 * the local transforms. Clips come from the controller's slots unless an override replaces them,
 * and a part without a track in the playing clip goes back to its rest pose.
 */
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "support/KorvaneTest.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

using namespace engine;
using Kind = AnimatorController::Condition::Kind;

namespace {

// A small rig: a root with "Body" holding "Arm", and a controller of the unit kind: bool Move
// switches Idle and Move, triggers Attack and Hit play one-shot clips and return, Destroy stays.
class AnimatorTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        root = &Object::Create("Rig");
        body = &Object::Create("Body", &root->GetTransform());
        body->GetTransform().SetLocalPosition({0, 1, 0});
        arm = &Object::Create("Arm", &body->GetTransform());
        arm->GetTransform().SetLocalPosition({0.5f, 0, 0});

        auto c = std::make_shared<AnimatorController>();
        c->bools = {"Move"};
        c->triggers = {"Attack", "Hit", "Destroy"};
        // The first entry that holds wins, so Move has to come before Idle, which has no
        // condition. The true makes both wait for the clip to end; without it a one-shot would be
        // left as soon as it began.
        const std::vector<AnimatorController::Transition> back = {
            {"Move", {{Kind::IfTrue, "Move"}}, true, 0.0f}, {"Idle", {}, true, 0.0f}};
        c->states = {{"Idle", "Idle", false, {{"Move", {{Kind::IfTrue, "Move"}}, false, 0.0f}}},
                     {"Move", "Move", false, {{"Idle", {{Kind::IfFalse, "Move"}}, false, 0.0f}}},
                     {"Attack", "Attack", false, back},
                     {"Hit", "Hit", false, back},
                     {"Destroy", "Destroy", true, {}}};
        // The order matters to the fade test below, which reaches the entry for Attack as
        // anyState[1].
        c->anyState = {{"Destroy", {{Kind::Trigger, "Destroy"}}, false, 0.0f},
                       {"Attack", {{Kind::Trigger, "Attack"}}, false, 0.0f},
                       {"Hit", {{Kind::Trigger, "Hit"}}, false, 0.0f}};
        // The controller's own clips: Idle leaves the arm alone, Attack kicks it back.
        c->clips["Idle"] = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        auto attack = std::make_shared<AnimationClip>("Attack", 0.5f, false, true,
                                                      AnimationClip::Ease::Linear);
        // The keys are offsets added to the rest pose, so the arm keeps its x of 0.5 while z goes
        // from 0 to -1 in 0.25 s and stays there until 0.5 s.
        attack->Position("Arm", 0, {0, 0, 0})
            .Position("Arm", 0.25f, {0, 0, -1})
            .Position("Arm", 0.5f, {0, 0, -1});
        c->clips["Attack"] = attack;
        controller = c;
        animator = &root->AddComponent<Animator>();
        animator->SetController(controller);
    }

    glm::vec3 ArmPosition() const { return arm->GetTransform().LocalPosition(); }

    Object* root = nullptr;
    Object* body = nullptr;
    Object* arm = nullptr;
    AnimatorControllerPtr controller;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndMoveSwitchesIdleAndMove) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("Move", true);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_TRUE(animator->GetBool("Move"));
    Step();
    EXPECT_EQ(animator->CurrentState(), "Move") << "a bool holds its state";
    animator->SetBool("Move", false);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerPlaysItsOneShotClipThenReturnsAndRestoresTheRestPose) {
    struct Case {
        bool moving;
        const char* returnsTo;
    };
    for (const Case c : {Case{false, "Idle"}, Case{true, "Move"}}) {
        SCOPED_TRACE(c.returnsTo);
        animator->SetBool("Move", c.moving);
        Step();
        animator->SetTrigger("Attack");
        Step(0.1f);
        EXPECT_EQ(animator->CurrentState(), "Attack");
        EXPECT_FALSE(animator->IsTriggerSet("Attack")) << "the transition used the trigger up";
        // The step that entered Attack already played 0.1 s of it, so this brings the clip to 0.4
        // s, past the key at 0.25 s and still short of its end.
        RunFor(0.3f, 0.1f);
        EXPECT_EQ(animator->CurrentState(), "Attack");
        EXPECT_NEAR(ArmPosition().z, -1.0f, 1e-4f);
        Step(0.15f);  // past 0.5 s: back
        EXPECT_EQ(animator->CurrentState(), c.returnsTo);
        // 0.1 + 0.3 + 0.15 = 0.55 s have passed since Attack began. Its clip ends at 0.5 s, and
        // the remaining 0.05 s counts for the next state.
        EXPECT_NEAR(animator->StateTime(), 0.05f, 1e-4f) << "the rest of the step goes on";
        EXPECT_EQ(ArmPosition(), glm::vec3(0.5f, 0, 0)) << "the clip leaves nothing behind";
    }
}

TEST_F(AnimatorTest, SampledPoseAtAKnownTimeOnTheScaledClock) {
    auto clip = std::make_shared<AnimationClip>("Swing", 2.0f, true, false);  // absolute, eased
    clip->Position("Arm", 0, {0, 0, 0})
        .Position("Arm", 1.0f, {2, 0, 0})
        .Rotation("Body", 0, {0, 0, 0})
        .Rotation("Body", 2.0f, {0, 90, 0})
        .Scale("Arm", 0, {1, 1, 1})
        .Scale("Arm", 1.0f, {1, 3, 1});
    // As an absolute clip, Swing replaces the arm's resting x of 0.5 instead of adding to it: at
    // 0.25 s x is 0.3125, not 0.8125.
    animator->SetOverrideClip("Idle", clip);
    animator->SetController(controller);  // starts afresh with the override in place
    Time::SetTimeScale(2.0f);
    Step(0.125f);  // 0.25 s of scaled time
    // Eased: 0.25 of the way between keys is 3 x 0.25^2 - 2 x 0.25^3 = 0.15625.
    EXPECT_NEAR(ArmPosition().x, 2.0f * 0.15625f, 1e-4f);
    EXPECT_NEAR(arm->GetTransform().LocalScale().y, 1.0f + 2.0f * 0.15625f, 1e-4f);
    // Easing works between a track's own keys. Those of Body are 2 s apart, so 0.25 s is 0.125 of
    // the way, and the yaw is 90 x 0.04296875, about 3.87 degrees.
    const float yaw = 90.0f * (3 * 0.125f * 0.125f - 2 * 0.125f * 0.125f * 0.125f);
    EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, yaw, 1e-2f);
    Step(0.5f);  // 1.25 s: the position holds its last key
    EXPECT_NEAR(ArmPosition().x, 2.0f, 1e-4f);
    Step(0.5f);  // 2.25 s: looped to 0.25
    EXPECT_NEAR(ArmPosition().x, 2.0f * 0.15625f, 1e-4f);
    Time::SetTimeScale(0.0f);
    Step(0.5f);
    EXPECT_NEAR(ArmPosition().x, 2.0f * 0.15625f, 1e-4f) << "a stopped clock holds the pose";
}

TEST_F(AnimatorTest, OverrideFillsAndReplacesSlots) {
    EXPECT_FLOAT_EQ(animator->ClipLength("Attack"), 0.5f);
    EXPECT_FLOAT_EQ(animator->ClipLength("Destroy"), 0.0f) << "an empty slot";
    auto fall = std::make_shared<AnimationClip>("Fall", 1.5f, false);
    fall->Position("Body", 0, {0, 0, 0}).Position("Body", 1.5f, {0, -1, 0});
    auto punch = std::make_shared<AnimationClip>("Punch", 0.2f, false);
    punch->Position("Arm", 0, {0, 0, 0}).Position("Arm", 0.1f, {0, 0, 2});
    animator->SetOverride({{"Destroy", fall}, {"Attack", punch}, {"Hit", nullptr}});
    EXPECT_EQ(animator->ClipOf("Destroy"), fall);
    EXPECT_EQ(animator->ClipOf("Attack"), punch);
    EXPECT_EQ(animator->ClipOf("Idle"), controller->clips.at("Idle")) << "not overridden";
    EXPECT_EQ(animator->ClipOf("Hit"), nullptr) << "given none: the controller's, here none";
    EXPECT_FLOAT_EQ(animator->ClipLength("Destroy"), 1.5f);

    animator->SetTrigger("Attack");
    Step(0.1f);
    // Brings Punch to 0.15 s: past its last key at 0.1 s, which is held, and before its end at 0.2
    // s, so Attack is still playing.
    Step(0.05f);
    EXPECT_NEAR(ArmPosition().z, 2.0f, 1e-4f) << "the override's clip plays";
    // A state with no clip is over at once; Hit comes back to Idle.
    animator->SetTrigger("Hit");
    // The way back waits for the clip to end, and with a length of 0 it has ended already, so one
    // step both enters and leaves Hit.
    Step(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetTrigger("Destroy");
    RunFor(2.0f, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "Destroy");
    // Two seconds run past the end of Fall at 1.5 s. Body rests at y 1 and the last key adds -1,
    // which leaves it at 0.
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.0f, 1e-4f) << "holds its last pose";
    animator->SetTrigger("Attack");
    animator->SetBool("Move", true);
    Step(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Destroy") << "nothing leaves the final state";
}

TEST_F(AnimatorTest, TransitionBlendsFromThePoseOfTheMoment) {
    auto c = std::make_shared<AnimatorController>(*controller);
    c->anyState[1].fade = 0.2f;  // into Attack
    animator->SetController(c);
    auto lift =
        std::make_shared<AnimationClip>("Lift", 1.0f, false, true, AnimationClip::Ease::Linear);
    // A single key gives the same offset at any time, so the change in y comes from the fade
    // alone: 0.1 s of 0.2 s is half way from 0 to 1.
    lift->Position("Arm", 0, {0, 1, 0});
    animator->SetOverrideClip("Attack", lift);
    animator->SetTrigger("Attack");
    Step(0.1f);
    EXPECT_NEAR(ArmPosition().y, 0.5f, 1e-4f) << "half way through the fade";
    Step(0.1f);
    EXPECT_NEAR(ArmPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParametersAndPartsAreReportedOnce) {
    // The second call must not log again, and setting an unknown bool must not create it.
    animator->SetBool("Run", true);
    animator->SetBool("Run", true);
    animator->SetTrigger("Jump");
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "no parameter \"Run\""), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "no parameter \"Jump\""), 1);
    auto ghost = std::make_shared<AnimationClip>("Ghost", 0.3f, false);
    ghost->Position("Tail", 0, {0, 1, 0});
    animator->SetOverrideClip("Attack", ghost);
    animator->SetTrigger("Attack");
    Step(0.1f);
    EXPECT_EQ(CountLog(LogLevel::Warning, "no part \"Tail\""), 1);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnParts) {
    animator->SetTrigger("Attack");
    Step(0.1f);
    Object& copy = Object::Instantiate(*root);
    copy.GetTransform().SetLocalPosition({5, 0, 0});
    auto* a = copy.GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->CurrentState(), "Attack") << "copied in its state of the moment";
    Transform* copyArm = copy.GetTransform().Find("Body")->Find("Arm");
    const float sourceBefore = ArmPosition().z;
    // Advance moves this animator alone, whereas Step would run the source too. The copy took over
    // the state time of 0.1 s, so it reaches 0.3 s and the arm is at -1; starting from 0 it would
    // stand at 0.2 s and -0.8.
    a->Advance(0.2f);
    EXPECT_NEAR(copyArm->LocalPosition().z, -1.0f, 1e-4f);
    EXPECT_EQ(ArmPosition().z, sourceBefore) << "the source's parts are its own";
}

// Each part is posed by the track that names it, whatever order the clips list their tracks in
// and whichever parts earlier states found; a track added to the clip that plays poses its part
// from the next step on.
TEST_F(AnimatorTest, EachPartFollowsItsOwnTrackAcrossStatesAndAGrowingClip) {
    auto lift =
        std::make_shared<AnimationClip>("Lift", 1.0f, true, false, AnimationClip::Ease::Linear);
    // Lift lists Body first and Kick starts with Arm, so a track position remembered from one clip
    // would pose the wrong part in the other.
    lift->Position("Body", 0, {0, 2, 0}).Position("Arm", 0, {3, 0, 0});
    auto kick =
        std::make_shared<AnimationClip>("Kick", 1.0f, true, false, AnimationClip::Ease::Linear);
    kick->Position("Arm", 0, {0, 0, 4});
    animator->SetOverride({{"Idle", lift}, {"Move", kick}});
    animator->SetController(controller);
    struct Row {
        const char* what;
        bool move;
        const char* addToKick;  // a part given a track in the playing clip, or none
        glm::vec3 body, arm;
    };
    // The second row expects Body at its rest height of 1, since Kick has no track for it yet. The
    // track added in the third row stays in the clip, so the last row expects 5.
    const Row rows[] = {
        {"Idle: both parts from the lift", false, nullptr, {0, 2, 0}, {3, 0, 0}},
        {"Move: the arm kicks, the body rests", true, nullptr, {0, 1, 0}, {0, 0, 4}},
        {"a body track added while the kick plays", true, "Body", {0, 5, 0}, {0, 0, 4}},
        {"Idle again: the lift, in its own order", false, nullptr, {0, 2, 0}, {3, 0, 0}},
        {"Move again: the grown kick", true, nullptr, {0, 5, 0}, {0, 0, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.addToKick) kick->Position(r.addToKick, 0, {0, 5, 0});
        animator->SetBool("Move", r.move);
        Step(0.1f);
        EXPECT_EQ(body->GetTransform().LocalPosition(), r.body);
        EXPECT_EQ(ArmPosition(), r.arm);
    }
}
