/*
 * Moves instances between a put-away list and a handed-out list, creating new ones from the
 * template when none is waiting. Spawn takes from the front of the put-away list and Unspawn
 * appends to its back, which gives the oldest-first order. References to destroyed instances are
 * pruned before an instance is taken or the total is topped up.
 */
#include "presentation/Pool.h"

#include <algorithm>

namespace Korvane {

Pool::Pool(engine::Blueprint objectTemplate, engine::Transform* home)
    : template_(std::move(objectTemplate)), home_(home) {}

void Pool::Prune() {
    // Instances destroyed from outside (with their scene or by a caller) leave the pool.
    std::erase_if(inactiveList, [](const auto& r) { return !r; });
    std::erase_if(activeList, [](const Active& a) { return !a.obj; });
}

engine::Object* Pool::Spawn(const glm::vec3& pos, const glm::quat& rot) {
    // Must come first: the front entry is dereferenced below without a null check.
    Prune();
    engine::Object* obj = nullptr;
    if (!inactiveList.empty()) {
        obj = inactiveList.front().Get();
        inactiveList.erase(inactiveList.begin());
        engine::Transform& t = obj->GetTransform();
        // The instance is detached and placed before it is activated, so code that runs on
        // enabling sees the new position, not the old one.
        t.SetParent(nullptr);
        t.SetPosition(pos);
        t.SetRotation(rot);
        obj->SetActive(true);
    } else {
        obj = &engine::Object::Instantiate(template_, pos, rot);
    }
    // Incremented before use, so the first number is 1 and 0 stays free to mean "not handed out".
    activeList.push_back(Active{obj, ++nextUse_});
    return obj;
}

bool Pool::Unspawn(engine::Object* obj) {
    if (!obj) return false;
    const auto active = std::find_if(activeList.begin(), activeList.end(),
                                     [&](const Active& a) { return a.obj == obj; });
    if (active != activeList.end()) {
        obj->SetActive(false);
        obj->GetTransform().SetParent(home_.Get());
        activeList.erase(active);
        inactiveList.emplace_back(obj);
        return true;
    }
    // An instance already put away is left as it is but still reported as owned.
    return std::any_of(inactiveList.begin(), inactiveList.end(),
                       [&](const auto& r) { return r == obj; });
}

void Pool::MatchObjectCount(int count) {
    // A request above the cap is ignored whole, not cut down: with a cap of 1000, asking for 1001
    // adds nothing.
    if (count > cap) return;
    Prune();
    // Handed-out instances count too: with 3 out and 2 put away, a count of 8 creates 3.
    for (int n = GetTotalObjectCount(); n < count; ++n) {
        engine::Object& obj = engine::Object::Instantiate(template_, home_.Get());
        obj.SetActive(false);
        inactiveList.emplace_back(&obj);
    }
}

int Pool::GetTotalObjectCount() const {
    return static_cast<int>(inactiveList.size() + activeList.size());
}

void Pool::Clear() {
    for (const auto& r : inactiveList) engine::Object::Destroy(r.Get());
    for (const Active& a : activeList) engine::Object::Destroy(a.obj.Get());
    inactiveList.clear();
    activeList.clear();
}

std::uint64_t Pool::UseOf(const engine::Object* obj) const {
    for (const Active& a : activeList)
        if (a.obj == obj) return a.use;
    return 0;
}

}  // namespace Korvane
