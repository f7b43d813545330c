#pragma once

#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

// The instances of one object template that the object pool recycles: those put away
// (inactive, under the pool manager's object, oldest first) and those handed out. Each hand-out
// is one use with its own number, so that a late timed return can tell it is out of date.
class Pool {
public:
    Pool(engine::Blueprint objectTemplate, engine::Transform* home);

    const engine::Blueprint& Template() const { return template_; }

    // Hands out the oldest put-away instance, or a new one when none is left.
    engine::Object* Spawn(const glm::vec3& pos, const glm::quat& rot);
    // Puts the instance away; true when this pool owns it (already put away or not).
    bool Unspawn(engine::Object* obj);
    // Pre-creates put-away instances until there are `count` in all (nothing above the cap).
    void MatchObjectCount(int count);
    int GetTotalObjectCount() const;
    // Destroys every instance.
    void Clear();

    // The number of the instance's current use, or 0 when it is not handed out.
    std::uint64_t UseOf(const engine::Object* obj) const;

    int cap = 1000;

private:
    struct Active {
        engine::Ref<engine::Object> obj;
        std::uint64_t use;
    };
    void Prune();

    engine::Blueprint template_;
    engine::Ref<engine::Transform> home_;
    std::vector<engine::Ref<engine::Object>> inactiveList;
    std::vector<Active> activeList;
    std::uint64_t nextUse_ = 0;
};

}  // namespace Korvane
