#pragma once

#include "tactics/units/_AbilityType.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

// The battle scene's ability pictures. For now it holds the visuals a unit shows while it is
// tagged, under bulwark, drawing fire, in overdrive or projecting a suppression field; the
// lookups answer an empty template for every other type and while no registry is registered.
class AbilityEffectDB : public engine::Component {
public:
    static engine::Ref<AbilityEffectDB> instance;

    // The effect object shown when an ability of the type is used.
    static engine::Blueprint GetEffObj(_AbilityType type);
    // The effect object shown where an ability of the type strikes.
    static engine::Blueprint GetHitEffObj(_AbilityType type);
    // The shot an ability of the type fires instead of the weapon's; empty when it has none.
    static engine::Blueprint GetAbilitySO(_AbilityType type);

    void OnCreate() override;

    engine::Blueprint Bulwark, DrawFire, Overdrive, SuppressionField;
    engine::Blueprint TargetTagHit;
};

}  // namespace Korvane
