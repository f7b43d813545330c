/*
 * Turns a unit's object tree into a struct of direct pointers. The walk in Of visits each object
 * once and tests its name, its renderers' materials and its colliders; FindDeep looks up a single
 * name in the same parent-first order and stops at the first match. The pointers refer into the
 * tree and own nothing.
 */
#include "tactics/units/UnitModelParts.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <functional>

namespace Korvane {

engine::Transform* UnitModelParts::FindDeep(engine::Transform& root, const std::string& name) {
    if (root.GetObject().Name() == name) return &root;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (engine::Transform* t = FindDeep(*root.Child(i), name)) return t;
    return nullptr;
}

UnitModelParts UnitModelParts::Of(engine::Object& root) {
    UnitModelParts p;
    // A std::function rather than an auto lambda, because the walk calls itself by name.
    const std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        engine::Object& o = t.GetObject();
        const std::string& n = o.Name();
        engine::Transform** slot = n == "TorsoObj"      ? &p.torso
                                   : n == "ArmPivot"    ? &p.armPivot
                                   : n == "ArmL"        ? &p.armL
                                   : n == "ArmR"        ? &p.armR
                                   : n == "ArmMountL"   ? &p.armMountL
                                   : n == "ArmMountR"   ? &p.armMountR
                                   : n == "WeaponPivot" ? &p.weaponPivot
                                   : n == "WeapMountL"  ? &p.weapMountL
                                   : n == "WeapMountR"  ? &p.weapMountR
                                   : n == "BoosterL"    ? &p.boosterL
                                   : n == "BoosterR"    ? &p.boosterR
                                   : n == "Turret"      ? &p.turret
                                   : n == "Barrel"      ? &p.barrel
                                   : n == "WeaponMount" ? &p.weaponMount
                                   : n == "TargetPoint" ? &p.targetPoint
                                                        : nullptr;
        // The first object met with a name keeps the slot and later duplicates are ignored. A part
        // the model lacks stays null.
        if (slot && !*slot) *slot = &t;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "ShootPoint2" passes, "OldShootPoint" does not. Muzzles keep the order of the
        // walk; their numbers are not read.
        if (n.rfind("ShootPoint", 0) == 0) p.shootPoints.push_back(&t);
        if (n.rfind("Glow", 0) == 0) p.glowObjects.push_back(&o);
        if (n.rfind("Thruster", 0) == 0) p.thrusterObjects.push_back(&o);
        for (engine::MeshRenderer* r : o.GetComponents<engine::MeshRenderer>()) {
            const auto m = r->SharedMaterial();
            if (m && m->shader == engine::ShaderKind::Painted) p.bodyRenderers.push_back(r);
        }
        // The root's own colliders are left out. Those of its descendants are taken whatever the
        // object's name.
        if (&o != &root)
            for (engine::Collider* c : o.GetComponents<engine::Collider>())
                p.colliders.push_back(c);
        for (int i = 0; i < t.ChildCount(); ++i) walk(*t.Child(i));
    };
    walk(root.GetTransform());
    return p;
}

}  // namespace Korvane
