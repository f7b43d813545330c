#pragma once

#include "core/KVUnitWeapon.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Korvane {

class Tile;
class Unit;
class UnitItemDB;

// The weapon effect tester of the developer scene: it mounts each of the 27 weapons on a test
// mech's two mounts and fires it at a test target. Right and Left Arrow step through the
// weapons (wrapping at both ends), Space fires a volley from every muzzle in the weapon's
// order and spacing, the last shot's hit applying a real attack to the target (damage, shield
// and texts as in battle), and B shows the effect template at the target. The interface pass
// writes the mounted weapon's name at the bottom of the screen.
class KVEffectTester : public engine::Component {
public:
    static constexpr float kExtraMuzzleWait = 0.2f;  // after a muzzle the spacing does not cover

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOverlay() override;

    // Mounts weaponList[idx] on both mounts (see the source for the order of work).
    void SetWeapon(int idx);
    // The next and previous weapon, wrapping.
    void NextWeapon();
    void PreviousWeapon();
    // Starts a volley of the mounted weapon at unit1.
    engine::RoutineHandle Volley();
    // The mounted weapon's name, or nothing before the first mount.
    std::string WeaponName() const;

    engine::Ref<Unit> unit1;  // the target
    engine::Ref<Tile> tile1;
    engine::Ref<Unit> unit2;  // the firing mech
    engine::Blueprint effect;
    engine::Blueprint effect2;
    std::shared_ptr<engine::AudioClip> audioShoot;
    std::shared_ptr<engine::AudioClip> audioHit;
    engine::Blueprint shootObject;
    engine::Blueprint abShootObject;
    engine::Ref<engine::Transform> abShootPoint;
    engine::Ref<UnitItemDB> itemDB;
    int weaponIdx = 0;
    std::vector<std::shared_ptr<KVUnitWeapon>> weaponList;
    engine::Ref<engine::Transform> mountL;
    engine::Ref<engine::Transform> mountR;
    std::vector<engine::Ref<engine::Object>> weaponObjList;
    KVUnitWeapon::ShootPointList shootPointList;
    std::vector<float> shootSpacing;
    bool shootSoundOnEachSO = true;
    // Where the interface pass writes the weapon's name.
    engine::Ref<engine::Text> nameLabel;

private:
    engine::Routine ShootRoutine();
    void OnAttackHit(const glm::vec3& hitPoint);
    // Kept for a look at ability shots and the shield flash; nothing starts them.
    engine::Routine AbilityShootRoutine();
    engine::Routine ChargeShieldRoutine();
};

}  // namespace Korvane
