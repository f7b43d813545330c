#pragma once

// Two scope guards of the units' timed sequences. A sequence can end early (its unit or the
// battle goes away and the routine is stopped); the guards' destructors still run then.
#include "tactics/battle/Dravik.h"
#include "tactics/units/ShootObject.h"

#include "platform/Object.h"
#include "platform/Time.h"

namespace Korvane {

// Runs the game at the quick-animation time scale from Start until Stop or the end of the
// sequence that holds it, whichever comes first.
class QuickTime {
public:
    QuickTime() = default;
    QuickTime(const QuickTime&) = delete;
    QuickTime& operator=(const QuickTime&) = delete;
    ~QuickTime() { Stop(); }

    void Start() {
        engine::Time::SetTimeScale(Dravik::animationSpeedMul);
        on_ = true;
    }
    void Stop() {
        if (!on_) return;
        engine::Time::SetTimeScale(1.0f);
        on_ = false;
    }

private:
    bool on_ = false;
};

// An inactive copy of a shot template, so that its settings (the launch pitch of an arcing
// shot) can be read before anything is fired. Inactive, it starts nothing and shows nothing.
class ShotTemplate {
public:
    explicit ShotTemplate(const engine::Blueprint& so) {
        if (!so) return;
        engine::Object& holder = engine::Object::Create("ShotTemplate");
        holder.SetActive(false);
        holder_ = &holder;
        engine::Object& copy = engine::Object::Instantiate(so, &holder.GetTransform());
        shot_ = copy.GetComponent<ShootObject>();
    }
    ShotTemplate(const ShotTemplate&) = delete;
    ShotTemplate& operator=(const ShotTemplate&) = delete;
    ~ShotTemplate() {
        if (engine::Object* h = holder_.Get()) engine::Object::DestroyNow(h);
    }

    const ShootObject* Get() const { return shot_.Get(); }

private:
    engine::Ref<engine::Object> holder_;
    engine::Ref<ShootObject> shot_;
};

}  // namespace Korvane
