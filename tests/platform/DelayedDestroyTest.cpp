// Destroy after a delay: the world keeps the timer on scaled time, whatever the object does.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "support/KorvaneTest.h"

using namespace engine;

namespace {

class DelayedDestroyTest : public KorvaneTest {};

TEST_F(DelayedDestroyTest, TheObjectGoesOnceItsScaledSecondsHavePassed) {
    Object& o = Object::Create("Explosion");
    Object::Create("Child", &o.GetTransform());
    Ref<Object> ref(&o);
    Object::Destroy(&o, 1.0f);
    // Checked at 0.9 and again at 1.1 seconds, clear of the exact second, where rounding of the
    // summed steps could decide the result.
    RunFor(0.9f, 0.1f);
    EXPECT_TRUE(ref);
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(DelayedDestroyTest, DeactivatingOrPoolingDoesNotStopTheTimer) {
    Object& pool = Object::Create("Pool");
    pool.SetActive(false);
    Object& o = Object::Create("Effect");
    Ref<Object> ref(&o);
    Object::Destroy(&o, 0.5f);
    o.SetActive(false);
    // The steps add up to 0.4 seconds at the first check and 0.6 at the second, either side of the
    // 0.5 second delay.
    Step(0.2f);
    o.GetTransform().SetParent(&pool.GetTransform());  // put away under an inactive holder
    Step(0.2f);
    EXPECT_TRUE(ref);
    Step(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(DelayedDestroyTest, ScaledTimeDrivesTheTimer) {
    Object& o = Object::Create("Effect");
    Ref<Object> ref(&o);
    Object::Destroy(&o, 1.0f);
    Time::SetTimeScale(0.0f);
    RunFor(2.0f, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(2.5f);
    // Half a second at scale 2.5 is 1.25 scaled seconds, past the delay, though unscaled time
    // alone would not reach it.
    RunFor(0.5f, 0.1f);
    EXPECT_FALSE(ref);
    // The scale is shared state, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(DelayedDestroyTest, AnObjectDestroyedEarlierIsSkipped) {
    Object& a = Object::Create("A");
    Object& b = Object::Create("B");
    Ref<Object> keep(&b);
    Object::Destroy(&a, 0.5f);
    Object::Destroy(&a, 0.3f);
    Object::DestroyNow(&a);
    // Passes both delays, 0.3 and 0.5, so each leftover timer comes due for an object that is
    // already gone.
    Step(1.0f);
    EXPECT_TRUE(keep);
    EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);
}

}  // namespace
