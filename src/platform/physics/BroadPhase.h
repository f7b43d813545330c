#pragma once

#include "platform/render/Bounds.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Transform;

// The world boxes of every collider in a bounding-volume tree, so that a query tests only the
// colliders whose boxes it touches. The tree is brought up to date at the start of each query:
// refitted to the boxes of the colliders on or beneath the transforms that moved since the last
// query (the transforms tell which they are), along the branches above them only, so a collider
// made or moved in this frame is met in this frame. A few colliders made since the tree was
// built wait beside it, each tested by every query, and a destroyed one leaves an empty place in
// it; once there are many of either, or many made at once, the tree is built again. Once the
// refitted boxes have grown loose (their summed area twice what the tree was built with) the tree
// is built again. A change of a collider's centre or shape alone is taken in at the first query of
// the next frame (for a collider that is off, which no query meets, once the object tree changed).
// Whether a collider counts (enabled, active, layer) is left to the query, per candidate.
class BroadPhase {
public:
    // Has the tree built again from every collider at the next sync.
    static void SetChanged();
    // Colliders tell the tree that they were made and destroyed.
    static void Made(Collider& collider);
    static void Gone(Collider& collider);
    // Objects tell it that a layer changed: the layers kept per branch are gathered again.
    static void LayersChanged() { layersChanged_ = true; }
    // Objects tell it that one was switched on or off, the object tree's count of changes going
    // from treeBefore to treeAfter.
    static void Switched(const Transform& transform, std::uint64_t treeBefore,
                         std::uint64_t treeAfter);
    // Whether every change of the object tree since its count was `since` switched on or off a
    // branch that holds no collider: no collider was turned on or off by them.
    static bool OnlyBranchesWithoutCollidersSwitchedSince(std::uint64_t since);

    // Brings the tree up to date with the colliders as they are now.
    static void Sync();
    // Brings the colliders' boxes, the stamp and the changes up to date, as Sync does, but
    // leaves the refit of the tree's branches to the next query: for a caller that asks only
    // what changed (Stamp, RayMeetsChangesSince), as a resting pointer does every frame.
    static void SyncChanges();
    // Changes whenever a sync found the colliders changed in a way a query could notice: one
    // made, destroyed or posed anew (moved, turned, reshaped), or a layer changed. Whether a
    // collider counts (enabled, active) is the object tree's own count of changes.
    static std::uint64_t Stamp();
    // As Stamp, but left alone by changes of layer: it moves when a collider is made,
    // destroyed or posed anew, or the tree is built again.
    static std::uint64_t PoseStamp();
    // The colliders on a layer of layerMask that are enabled and active, in the tree's order
    // (which holds while PoseStamp does), with the layers as of the last sync.
    static void CollidersOn(std::uint32_t layerMask, std::vector<const Collider*>& out);
    // Whether a ray (unit direction) between 0 and maxT touches the box, before or after, of a
    // collider that changed since the stamp was read: moved, turned or reshaped; a collider
    // made or destroyed counts by its box; a layer changed, or the tree built again, counts as
    // every collider changed. A ray that meets
    // none of them meets what it met then (as far as enabled and active flags stayed).
    static bool RayMeetsChangesSince(std::uint64_t stamp, const glm::vec3& origin,
                                     const glm::vec3& dir, float maxT);

    // Calls visit(collider, index) for each collider whose box the ray (unit direction, its
    // reciprocal per axis) touches between 0 and maxT, skipping the branches with no collider
    // on a layer of layerMask. The index is the collider's place in creation order. visit may
    // lower maxT (the nearest hit so far) to cut the walk short; boxes at exactly maxT are
    // still visited, so ties keep their creation order.
    template <class Visit>
    static void Ray(const glm::vec3& origin, const glm::vec3& invDir, float& maxT,
                    std::uint32_t layerMask, Visit&& visit);
    // Calls visit(collider, index) for each collider whose box lies within radius of center.
    template <class Visit>
    static void Sphere(const glm::vec3& center, float radius, Visit&& visit);

    // Counts the times the tree was built from every collider.
    static std::uint64_t Builds() { return builds_; }

    // Whether queries use the tree; off, they test every collider in creation order (the
    // plain loop the tree is checked and measured against).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // The slab test of a ray against a box within [0, maxT].
    static bool RayTouches(const glm::vec3& o, const glm::vec3& invDir, float maxT, const Bounds& b,
                           float* entry = nullptr);

private:
    struct Entry {
        Collider* collider;       // none once destroyed
        Bounds box;               // padded, so that flat colliders keep a box of some thickness
        int index;                // creation order (rising, not a place in Collider::All)
        std::uint32_t layer = 0;  // the bit of its object's layer
        std::uint64_t poseVersion = 0;  // the collider's pose the box was taken from
        int next = -1;  // the next entry of a collider on the same transform, -1 for none
    };
    struct Node {
        Bounds box;
        int first;                 // leaf: first entry; inner: first child (the second follows it)
        int count;                 // leaf: entry count; inner: 0
        std::uint32_t layers = 0;  // the layer bits of every collider beneath
        int parent = -1;           // none at the root
    };
    // A box a changed collider had or has, and the stamp its change came with.
    struct Change {
        std::uint64_t stamp;
        Bounds box;
    };
    // The changes kept, in the order of their stamps; beyond that many the older ones count as
    // every collider changed.
    static constexpr std::size_t kChangesKept = 512;
    // The colliders made and the places of those destroyed since the last sync. Never freed:
    // colliders destroyed while the program exits still tell it.
    struct Pending {
        std::vector<Collider*> made;
        std::vector<int> gone;
    };
    static Pending& P() {
        static auto* pending = new Pending();
        return *pending;
    }
    struct State {
        // The entries of the tree's leaves, then those made since it was built (from `built`
        // on), which queries test one by one.
        std::vector<Entry> entries;
        std::size_t built = 0;
        std::size_t dead = 0;  // the entries whose colliders were destroyed
        int nextIndex = 0;
        std::vector<Node> nodes;
        bool enabled = true;
        std::int64_t frame = -1;
        // The summed surface area of the nodes' boxes, as built and as refitted since.
        double builtArea = 0.0;
        double area = 0.0;
        std::vector<int> leafOf;  // the leaf node of each entry (by its place), -1 for none
        // The leaves whose entries' boxes changed since the last refit, each once (queued).
        std::vector<int> dirtyLeaves;
        std::vector<char> queued;  // per node
        // The places of the entries whose colliders were on (enabled and active) when the
        // object tree last changed, and its count of changes then.
        std::vector<std::size_t> on;
        std::uint64_t treeSeen = 0;
        std::uint64_t stamp = 0;
        std::uint64_t poseStamp = 0;  // moved with stamp, but for changes of layer
        std::vector<Change> changes;
        std::uint64_t allChangedAt = 0;  // the stamp of the last change that touched them all
        // The count of the entries' lists per transform (Transform::ColliderEntry, then each
        // entry's next) as they stand: each build makes them anew. A destroyed collider's entry
        // stays in its list, empty.
        std::uint64_t lists = 0;
        std::vector<Transform*> moved;  // scratch: the transforms moved since the last sync
        std::vector<Transform*> walk;   // scratch: the subtrees being walked
        // The mark left on the transforms with a collider on or beneath them (Transform::
        // SetColliderMark), and the count of marked transforms' parent changes it was left
        // at: a moved transform without it holds no collider, nor does any of its branches
        // without it.
        std::uint64_t mark = 0;
        std::uint64_t markedAt = 0;
    };
    static State& S();
    // Apart from the rest, trivially destructible: colliders destroyed while the program exits
    // may still set it.
    static inline bool setChanged_ = true;
    static inline bool layersChanged_ = true;
    static inline std::uint64_t builds_ = 0;
    // The object tree's counts of changes around the latest run of switches of branches
    // without colliders, with no other change between them.
    static inline std::uint64_t switchesFrom_ = 0;
    static inline std::uint64_t switchesTo_ = ~std::uint64_t{0};
    static void Rebuild();
    // Takes in the colliders made and destroyed since the last sync; false when there were so
    // many that the tree is better built again.
    static bool TakeMadeAndGone();
    // Records a box where something changed, with the stamp the change comes with.
    static void Record(State& s, const Bounds& box);
    static void Build(int node, int first, int count);
    static void Refit();
    // Refits the branches above the changed leaves, and builds the tree again once it has grown
    // loose.
    static void Fit();
    static void GatherLayers();
    // Marks anew the transforms that hold colliders, once a marked transform changed parent.
    static void MarkHolders();
    // Puts the entry at a place at the head of its transform's list.
    static void Link(std::size_t place);
    // Takes in the pose of the collider at an entry's place if it was made anew; whether its
    // box changed (its leaf is then marked for the refit).
    static bool Look(std::size_t place, bool& posed);
};

// In the header and forced inline, so that the walks' many box tests make no calls.
[[gnu::always_inline]] inline bool BroadPhase::RayTouches(const glm::vec3& o,
                                                          const glm::vec3& invDir, float maxT,
                                                          const Bounds& b, float* entry) {
    float t0 = 0.0f, t1 = maxT;
    for (int k = 0; k < 3; ++k) {
        float ta = (b.min[k] - o[k]) * invDir[k];
        float tb = (b.max[k] - o[k]) * invDir[k];
        if (std::isnan(ta) || std::isnan(tb)) {
            // Parallel to this axis (0 x inf): inside the slab or not at all.
            if (o[k] < b.min[k] || o[k] > b.max[k]) return false;
            continue;
        }
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    if (entry) *entry = t0;
    return true;
}

template <class Visit>
void BroadPhase::Ray(const glm::vec3& origin, const glm::vec3& invDir, float& maxT,
                     std::uint32_t layerMask, Visit&& visit) {
    State& s = S();
    // The ones made since the tree was built, then the tree: the order of visits changes no
    // answer, since visit keeps the nearest and the first made of equally near ones.
    for (std::size_t i = s.built; i < s.entries.size(); ++i) {
        const Entry& e = s.entries[i];
        if ((e.layer & layerMask) && RayTouches(origin, invDir, maxT, e.box))
            visit(e.collider, e.index);
    }
    if (s.nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = s.nodes[stack[--top]];
        if (!(node.layers & layerMask) || !RayTouches(origin, invDir, maxT, node.box)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const Entry& e = s.entries[i];
                if ((e.layer & layerMask) && RayTouches(origin, invDir, maxT, e.box))
                    visit(e.collider, e.index);
            }
            continue;
        }
        // The nearer child last, so that it is walked first and lowers maxT for the other.
        float ta = 0.0f, tb = 0.0f;
        const bool a = RayTouches(origin, invDir, maxT, s.nodes[node.first].box, &ta);
        const bool b = RayTouches(origin, invDir, maxT, s.nodes[node.first + 1].box, &tb);
        if (a && b) {
            stack[top++] = ta <= tb ? node.first + 1 : node.first;
            stack[top++] = ta <= tb ? node.first : node.first + 1;
        } else if (a) {
            stack[top++] = node.first;
        } else if (b) {
            stack[top++] = node.first + 1;
        }
    }
}

template <class Visit>
void BroadPhase::Sphere(const glm::vec3& center, float radius, Visit&& visit) {
    State& s = S();
    auto near = [&](const Bounds& b) {
        return glm::distance(glm::clamp(center, b.min, b.max), center) <= radius;
    };
    for (std::size_t i = s.built; i < s.entries.size(); ++i)
        if (s.entries[i].collider && near(s.entries[i].box))
            visit(s.entries[i].collider, s.entries[i].index);
    if (s.nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = s.nodes[stack[--top]];
        if (!near(node.box)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (s.entries[i].collider && near(s.entries[i].box))
                    visit(s.entries[i].collider, s.entries[i].index);
            continue;
        }
        stack[top++] = node.first;
        stack[top++] = node.first + 1;
    }
}

}  // namespace engine
