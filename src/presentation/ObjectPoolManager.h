#pragma once

#include "presentation/Pool.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <vector>

namespace Korvane {

// Recycles scene objects made from object templates (hit effects, pickups, sparks) so that a
// battle does not create and destroy one per shot: one pool per template, told apart by the
// template's name. The manager lives on a scene object "ObjectPoolManager", made on first use
// and gone with its scene. Every operation is class-wide.
class ObjectPoolManager : public engine::Component {
public:
    // Registers the template (or tops its pool up) to at least `count` instances; the pool id.
    static int New(const engine::Blueprint& obj, int count);
    // Hands out an instance at the position and rotation (the world origin without them); with
    // activeDuration above 0 it is put away again after that many seconds of game time, unless
    // it was put away and handed out again meanwhile. None for an empty template.
    static engine::Object* Spawn(const engine::Blueprint& obj, const glm::vec3& pos,
                                 const glm::quat& rot, float activeDuration = 0.0f);
    static engine::Object* Spawn(const engine::Blueprint& obj, float activeDuration = 0.0f);
    // Puts the instance away, now or after `delay` seconds of game time (a late return that
    // finds the instance in a newer use leaves it be); an object that no pool owns is
    // destroyed.
    static void Unspawn(engine::Object* obj);
    static void Unspawn(engine::Object* obj, float delay);
    static void Unspawn(engine::Transform* obj);
    static void Unspawn(engine::Transform* obj, float delay);
    // The template's pool id, or -1.
    static int GetPoolID(const engine::Blueprint& obj);
    // The parent of put-away instances; made on first use.
    static engine::Transform* GetOPMTransform();
    // Destroys every instance of every pool and forgets the pools.
    static void ClearAll();

    static ObjectPoolManager* Instance() { return instance.Get(); }
    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();

    void OnCreate() override;

    // A deque: a pooled instance may register a pool of its own when it is first handed out
    // (a hit's spark ring), and the pool handing it out must stay where it is meanwhile.
    std::deque<Pool> poolList;

private:
    static ObjectPoolManager& Init();
    // The pool that hands the object out now, with the number of that use.
    Pool* ActivePool(const engine::Object* obj, std::uint64_t& use);
    engine::Routine TimedUnspawn(engine::Ref<engine::Object> obj, std::uint64_t use, float delay);

    static engine::Ref<ObjectPoolManager> instance;
};

}  // namespace Korvane
