/*
 * Bakes the meshes found under the object into a single mesh shown by the object's own renderer.
 * The world matrices are read while the object stands unrotated at the origin, and its local
 * rotation goes back on only afterwards, so the combined mesh turns with it once, not twice. The
 * source renderers are disabled, not destroyed.
 */
#include "presentation/CombineMesh.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Korvane {

void CombineMesh::OnStart() {
    engine::Transform& t = GetTransform();
    const glm::quat rotation = t.LocalRotation();
    const glm::vec3 position = t.Position();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.Child(i);
        // Offsets the move to the origin that follows: with the object at x = 10 and a child at
        // 12, the child goes to 22 and is carried back to 12.
        child->SetPosition(child->Position() + position);
    }
    t.SetPosition(glm::vec3(0.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    const std::vector<engine::MeshRenderer*> found =
        GetObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    std::vector<engine::Mesh::CombineEntry> entries;
    entries.reserve(found.size());
    for (engine::MeshRenderer* r : found) {
        if (!r->GetMesh()) continue;
        entries.push_back({r->GetMesh(), r->GetTransform().WorldMatrix()});
        r->SetEnabled(false);
    }
    if (entries.empty()) {
        engine::Log::Warning("CombineMesh: no meshes under " + GetObject().Name());
        t.SetLocalRotation(rotation);
        return;
    }
    std::shared_ptr<engine::Material> material;
    if (found.size() > 1) material = found[1]->SharedMaterial();
    // At least one entry was collected, so found[0] exists here.
    if (!material) material = found[0]->SharedMaterial();

    auto* own = GetComponent<engine::MeshRenderer>();
    if (!own) own = &GetObject().AddComponent<engine::MeshRenderer>();
    own->SetMesh(engine::Mesh::Combine(entries, GetObject().Name() + "_Combined"));
    own->SetSharedMaterial(material);
    // The object's own renderer may be among those switched off in the loop above.
    own->SetEnabled(true);
    t.SetLocalRotation(rotation);
}

}  // namespace Korvane
