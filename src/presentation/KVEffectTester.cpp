/*
 * Mounts weapons on a test mech and fires them at a target from the keyboard. SetWeapon does the
 * central work: it replaces the models and stores the muzzles, spacing, projectile and sounds that
 * ShootRoutine later uses. The last projectile of a volley calls back into OnAttackHit, which has
 * unit2 attack unit1. OnUpdate reads the keys and keeps the muzzles aimed, while OnOverlay keeps
 * the label up to date.
 */
#include "presentation/KVEffectTester.h"

#include "core/UnitItemDB.h"
#include "presentation/AudioManager.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Korvane {

void KVEffectTester::OnCreate() {
    engine::Log::Warning("volume has been turned off");
}

void KVEffectTester::OnStart() {
    // Comes before SetWeapon, which asks UnitItemDB for the weapon's sounds.
    if (UnitItemDB* db = itemDB.Get()) db->Init();
    weaponList.clear();
    // Types are added in order from 0, so an index into weaponList is also the weapon type it was
    // built from.
    for (std::int32_t t = 0; t < KVUnitWeapon::typeCount; ++t)
        weaponList.push_back(std::make_shared<KVUnitWeapon>(t));
    SetWeapon(weaponIdx);
    if (Unit* u = unit2.Get()) u->SetAsCurrentAttackTarget();
}

std::string KVEffectTester::WeaponName() const {
    if (weaponIdx < 0 || weaponIdx >= static_cast<int>(weaponList.size())) return {};
    return weaponList[static_cast<std::size_t>(weaponIdx)]->GetName();
}

void KVEffectTester::SetWeapon(int idx) {
    if (weaponList.empty()) return;
    const int count = static_cast<int>(weaponList.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 27
    // weapons, -1 becomes 26, and 27 becomes 0.
    idx = ((idx % count) + count) % count;
    weaponIdx = idx;
    const KVUnitWeapon& weapon = *weaponList[static_cast<std::size_t>(idx)];

    // The previous models go first, or they would stay on the mounts beside the new ones. Refs
    // whose object is already gone are skipped.
    for (const auto& ref : weaponObjList)
        if (engine::Object* o = ref.Get()) engine::Object::Destroy(o);
    weaponObjList.clear();
    KVUnitWeapon::ShootPointList muzzles;
    const engine::Ref<engine::Transform> mounts[] = {mountL, mountR};
    for (int m = 0; m < 2; ++m) {
        engine::Transform* mount = mounts[m].Get();
        engine::Log::Info(std::to_string(m) + "   " + weapon.modelTemplate.name + "   " +
                          (mount ? mount->GetObject().Name() : std::string("none")));
        // A missing mount or model is skipped without stopping the rest, so a weapon with one
        // usable mount can still fire from it.
        if (!mount || !weapon.modelTemplate) continue;
        engine::Object& model = engine::Object::Instantiate(weapon.modelTemplate, mount->Position(),
                                                            mount->Rotation(), mount);
        model.GetTransform().SetLocalScale(glm::vec3(1.0f));
        weaponObjList.emplace_back(&model);
        // Each direct child of the model is offered as a muzzle, those of the left mount first;
        // SetupShootPoint then returns the list that is fired.
        for (int c = 0; c < model.GetTransform().ChildCount(); ++c)
            muzzles.emplace_back(model.GetTransform().Child(c));
    }
    shootPointList = weapon.SetupShootPoint(muzzles, true);
    shootSpacing = weapon.GetShootSpacing(true);
    shootObject = BattleObjectDB::GetShootObject(static_cast<std::int32_t>(weapon.type));
    shootSoundOnEachSO = weapon.shootSoundOnEachSO;
    audioShoot = UnitItemDB::GetWeaponShootSound(weapon.type);
    audioHit = UnitItemDB::GetWeaponHitSound(weapon.type);
}

void KVEffectTester::NextWeapon() {
    SetWeapon(weaponIdx + 1);
}

void KVEffectTester::PreviousWeapon() {
    SetWeapon(weaponIdx - 1);
}

engine::RoutineHandle KVEffectTester::Volley() {
    return StartRoutine(ShootRoutine());
}

void KVEffectTester::OnUpdate() {
    using engine::Input;
    using engine::KeyCode;
    // A press does not wait for the volley before it, so volleys can overlap.
    if (Input::GetKeyDown(KeyCode::Space)) Volley();
    if (Input::GetKeyDown(KeyCode::B))
        if (const Unit* target = unit1.Get(); target && effect)
            engine::Object::Instantiate(effect, target->GetTargetTPos() + glm::vec3(0, 0.25f, 0),
                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Input::GetKeyDown(KeyCode::LeftArrow)) PreviousWeapon();
    if (Input::GetKeyDown(KeyCode::RightArrow)) NextWeapon();
    // Repeated each frame to follow a moving target. ShootRoutine spawns projectiles with the
    // muzzle's rotation, so this also sets the way they face at launch.
    if (const Unit* target = unit1.Get()) {
        const glm::vec3 aim = target->GetTargetTPos();
        for (const auto& ref : shootPointList)
            if (engine::Transform* muzzle = ref.Get()) muzzle->LookAt(aim);
    }
}

void KVEffectTester::OnOverlay() {
    engine::Text* label = nameLabel.Get();
    if (!label) return;
    // A 200 x 25 label 30 pixels above the bottom edge, centred: screen pixels from the top
    // left, as the interface pass counts them.
    if (auto* rect = label->GetObject().GetComponent<engine::RectTransform>()) {
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetSizeDelta({200.0f, 25.0f});
        // With the anchor and pivot at the top left, y is negative going down: a 1920 x 1080
        // screen gives x = 860 and y = -1050.
        rect->SetAnchoredPosition({w / 2.0f - 100.0f, -(h - 30.0f)});
    }
    const std::string name = WeaponName();
    if (label->GetText() != name) label->SetText(name);
}

engine::Routine KVEffectTester::ShootRoutine() {
    const Unit* target = unit1.Get();
    if (!target) co_return;
    // The aim point and threshold are read once, so the whole volley goes to where the target
    // stood when it began.
    const glm::vec3 tgtPos = target->GetTargetTPos();
    const float hitTH = target->GetHitThreshold();
    if (!shootSoundOnEachSO) AudioManager::PlaySound(audioShoot, glm::vec3(0.0f));
    // SetWeapon can replace both lists while this routine waits, so the loop walks its own copies.
    // The projectile and sounds are still read from the fields at each shot.
    const KVUnitWeapon::ShootPointList muzzles = shootPointList;
    const std::vector<float> spacing = shootSpacing;
    for (std::size_t i = 0; i < muzzles.size(); ++i) {
        // A muzzle that no longer exists fires nothing, but its wait still runs, which keeps the
        // rhythm of the others.
        if (engine::Transform* muzzle = muzzles[i].Get(); muzzle && shootObject) {
            engine::Object& shot =
                engine::Object::Instantiate(shootObject, muzzle->Position(), muzzle->Rotation());
            if (shootSoundOnEachSO) AudioManager::PlaySound(audioShoot, glm::vec3(0.0f));
            if (auto* so = shot.GetComponent<ShootObject>()) {
                ShootObject::HitCallback callback;
                // Only the last muzzle's shot gets a callback, so a volley applies one attack
                // however many muzzles it has. The callback holds a Ref because the tester may be
                // gone when the shot lands.
                if (i + 1 == muzzles.size()) {
                    engine::Ref<KVEffectTester> self(this);
                    callback = [self](const glm::vec3& hit) {
                        if (KVEffectTester* t = self.Get()) t->OnAttackHit(hit);
                    };
                }
                so->Shoot(tgtPos, hitTH, std::move(callback), unit1.Get());
                so->hitSound = audioHit;
            }
        }
        // Entry i is the wait after muzzle i: four muzzles with spacings 0.1 and 0.1 wait 0.1,
        // 0.1, 0.2 and 0.2 s.
        co_await engine::WaitSeconds{i < spacing.size() ? spacing[i] : kExtraMuzzleWait};
    }
    co_await engine::NextFrame{};
}

void KVEffectTester::OnAttackHit(const glm::vec3& hitPoint) {
    AudioManager::PlaySound(audioHit, glm::vec3(0.0f));
    // Looked up afresh, as the target may have gone while the shot was in flight.
    Unit* target = unit1.Get();
    if (!target) return;
    AttackInstance::Ptr attack = AttackInstance::Normal(unit2.Get(), target, false);
    if (!attack) return;
    attack->hitPoint = hitPoint;
    target->ApplyAttack(attack, false, false);
}

// Fires a single projectile with a callback that does nothing, so OnAttackHit is not reached and
// no attack is applied from here.
engine::Routine KVEffectTester::AbilityShootRoutine() {
    engine::Transform* from = abShootPoint.Get();
    const Unit* target = unit1.Get();
    if (!from || !target || !abShootObject) co_return;
    engine::Object& shot =
        engine::Object::Instantiate(abShootObject, from->Position(), from->Rotation());
    if (auto* so = shot.GetComponent<ShootObject>())
        so->Shoot(
            target->GetTargetTPos(), target->GetHitThreshold(), [](const glm::vec3&) {},
            unit1.Get());
    co_await engine::NextFrame{};
}

// Shows the effect, then flashes the shield about 0.3 s and 0.6 s later. The target is fetched
// again after each wait because it may be destroyed in between.
engine::Routine KVEffectTester::ChargeShieldRoutine() {
    if (const Unit* target = unit1.Get(); target && effect)
        engine::Object::Instantiate(effect, target->GetTargetTPos(),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await engine::WaitSeconds{0.3f};
    if (Unit* target = unit1.Get()) target->ShieldControlFlash(false);
    co_await engine::WaitSeconds{0.3f};
    if (Unit* target = unit1.Get()) target->ShieldControlFlash(false);
}

}  // namespace Korvane
