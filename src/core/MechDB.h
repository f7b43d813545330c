#pragma once

#include "tactics/units/Unit.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The battle-unit template of every mech chassis, the three mech-type icons and the two effect
// objects every battle unit carries; placed in the scene and filled with its data. The
// class-wide lookups answer none while no registry is registered or once it is destroyed.
class MechDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Registers this registry as the one.
    void Init();

    // Icon of mech class 3, 4 or 5; none for any other class.
    static SpritePtr GetMechTypeIcon(std::int32_t type);
    static SpritePtr GetAssaultIcon();
    static SpritePtr GetSupportIcon();
    static SpritePtr GetTacticalIcon();
    // The shield and damage effects every battle unit instantiates on itself.
    static engine::Blueprint GetUnitShield();
    static engine::Blueprint GetUnitDamageEffect();
    // The battle-unit template of a chassis id, or none.
    static engine::Ref<Unit> GetTemplate(std::int32_t id);
    engine::Ref<Unit> _GetTemplate(std::int32_t id) const;

    static engine::Ref<MechDB> instance;

    SpritePtr iconAssault, iconSupport, iconTactical;
    engine::Blueprint unitShield;
    engine::Blueprint unitDamageEffect;
    // Chassis 0 (and the unused id 5) use template1, ids 1 to 4 template2 to template5 and ids
    // 6 to 19 template7 to template20; template6 is never used.
    engine::Ref<Unit> template1, template2, template3, template4, template5, template6, template7,
        template8, template9, template10, template11, template12, template13, template14,
        template15, template16, template17, template18, template19, template20;
};

}  // namespace Korvane
