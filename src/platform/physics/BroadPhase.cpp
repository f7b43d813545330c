#include "platform/physics/BroadPhase.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kLeafSize = 4;
constexpr float kPad = 1e-4f;
// Colliders made or destroyed since the last sync past which the tree is built again anyway.
constexpr std::size_t kPendingKept = 64;

// How many colliders made since the tree was built may wait beside it, tested by every query.
std::size_t BesideKept(std::size_t built) {
    return 8 + built / 16;
}

Bounds Padded(const Bounds& b) {
    return Bounds{b.min - glm::vec3(kPad), b.max + glm::vec3(kPad)};
}

std::uint32_t LayerBit(const Collider& c) {
    return 1u << static_cast<unsigned>(c.GetObject().Layer());
}

// A box's surface area, the measure of how much of space a query may walk into for it.
double Area(const Bounds& b) {
    if (b.Empty()) return 0.0;
    const glm::dvec3 e = glm::dvec3(b.max) - glm::dvec3(b.min);
    return 2.0 * (e.x * e.y + e.y * e.z + e.z * e.x);
}

bool SameBox(const Bounds& a, const Bounds& b) {
    return a.min == b.min && a.max == b.max;
}
}  // namespace

KORVANE_REGISTER_RESET(BroadPhase) {
    BroadPhase::SetEnabled(true);
    BroadPhase::SetChanged();
}

BroadPhase::State& BroadPhase::S() {
    static State state;
    return state;
}

void BroadPhase::SetChanged() {
    setChanged_ = true;
    Pending& p = P();
    p.made.clear();
    p.gone.clear();
}

void BroadPhase::Made(Collider& collider) {
    if (setChanged_) return;
    Pending& p = P();
    p.made.push_back(&collider);
    if (p.made.size() > kPendingKept) SetChanged();
}

void BroadPhase::Gone(Collider& collider) {
    if (setChanged_) return;
    Pending& p = P();
    if (collider.broadPhasePlace_ < 0) {
        // Made and destroyed between two syncs: never seen.
        const auto it = std::find(p.made.begin(), p.made.end(), &collider);
        if (it != p.made.end()) p.made.erase(it);
        return;
    }
    p.gone.push_back(collider.broadPhasePlace_);
    collider.broadPhasePlace_ = -1;
    if (p.gone.size() > kPendingKept) SetChanged();
}

void BroadPhase::SetEnabled(bool enabled) {
    S().enabled = enabled;
}

bool BroadPhase::Enabled() {
    return S().enabled;
}

void BroadPhase::Sync() {
    SyncChanges();
    Fit();
}

void BroadPhase::SyncChanges() {
    State& s = S();
    const std::int64_t frame = Time::FrameCount();
    if (!setChanged_ && !TakeMadeAndGone()) setChanged_ = true;
    if (setChanged_) {
        Rebuild();
        s.frame = frame;
        return;
    }
    if (layersChanged_) {
        GatherLayers();
        s.changes.clear();
        s.allChangedAt = ++s.stamp;
    }
    Transform::TakeMoved(s.moved);
    if (s.markedAt != Transform::MarkedReparents()) MarkHolders();
    // Centres and shapes are plain fields that no one reports changing; they are looked at
    // once a frame (they are set when a model is built, and a new collider is taken in at once
    // anyway). Moved transforms are met at once.
    const bool newFrame = frame != s.frame;
    if (s.moved.empty() && !newFrame) return;
    s.frame = frame;
    bool posed = false;
    // The colliders on and beneath each moved transform, down the branches that hold some.
    for (Transform* t : s.moved) {
        if (!t || t->ColliderMark() != s.mark) continue;
        s.walk.clear();
        s.walk.push_back(t);
        while (!s.walk.empty()) {
            Transform* at = s.walk.back();
            s.walk.pop_back();
            for (int i = at->ColliderEntry(s.lists); i >= 0;
                 i = s.entries[static_cast<std::size_t>(i)].next)
                Look(static_cast<std::size_t>(i), posed);
            at->VisitChildrenFromLast([&](Transform& child) {
                if (child.ColliderMark() == s.mark) s.walk.push_back(&child);
            });
        }
    }
    if (newFrame) {
        // A collider that is off (disabled, or its object inactive) meets no query, and any
        // switch that turns one on changes the object tree: until the tree changes, only the
        // colliders that were on are looked at.
        const auto look = [&](std::size_t i) {
            const Entry& e = s.entries[i];
            if (!e.collider) return;
            if (e.collider->PoseVersion() != e.poseVersion || e.collider->ShapeChangedSincePose())
                Look(i, posed);
        };
        // Switches of branches without colliders leave every collider as it was.
        if (s.treeSeen != Object::TreeChanges() &&
            OnlyBranchesWithoutCollidersSwitchedSince(s.treeSeen))
            s.treeSeen = Object::TreeChanges();
        if (s.treeSeen != Object::TreeChanges()) {
            s.treeSeen = Object::TreeChanges();
            s.on.clear();
            for (std::size_t i = 0; i < s.entries.size(); ++i) {
                look(i);
                const Collider* c = s.entries[i].collider;
                if (c && c->IsActiveAndEnabled()) s.on.push_back(i);
            }
        } else {
            for (std::size_t i : s.on) look(i);
        }
    }
    if (posed) {
        ++s.stamp;
        ++s.poseStamp;
    }
}

void BroadPhase::Fit() {
    State& s = S();
    if (s.dirtyLeaves.empty()) return;
    // Refitting keeps the tree right but loosens it as things wander; once the boxes cover
    // twice the room they did, a new tree is cheaper to walk.
    Refit();
    if (s.area > 2.0 * s.builtArea) Rebuild();
}

void BroadPhase::Record(State& s, const Bounds& box) {
    if (s.changes.size() + 1 > kChangesKept) {
        s.changes.clear();
        s.allChangedAt = s.stamp + 1;
    }
    s.changes.push_back({s.stamp + 1, box});
}

bool BroadPhase::Look(std::size_t place, bool& posed) {
    State& s = S();
    Entry& e = s.entries[place];
    if (!e.collider) return false;
    // Each collider knows whether its pose still holds (one comparison of its transform's
    // world matrix, its centre and its shape).
    const Bounds& bounds = e.collider->Pose().bounds;
    const std::uint64_t version = e.collider->PoseVersion();
    if (version == e.poseVersion) return false;
    e.poseVersion = version;
    posed = true;
    const Bounds box = Padded(bounds);
    // Where it was and where it is now, for the queries that ask what changed along a ray.
    Record(s, e.box);
    if (box.min == e.box.min && box.max == e.box.max) return false;
    Record(s, box);
    e.box = box;
    const int leaf = s.leafOf[place];
    if (leaf >= 0 && !s.queued[static_cast<std::size_t>(leaf)]) {
        s.queued[static_cast<std::size_t>(leaf)] = 1;
        s.dirtyLeaves.push_back(leaf);
    }
    return true;
}

bool BroadPhase::TakeMadeAndGone() {
    Pending& p = P();
    if (p.made.empty() && p.gone.empty()) return true;
    State& s = S();
    if (s.entries.size() - s.built + p.made.size() > BesideKept(s.built) ||
        4 * (s.dead + p.gone.size()) > s.entries.size())
        return false;
    // A destroyed collider leaves its place empty: no query meets it, nothing looks at it
    // again, and where it was counts as changed.
    for (const int place : p.gone) {
        Entry& e = s.entries[static_cast<std::size_t>(place)];
        if (!e.collider) continue;
        Record(s, e.box);
        e.collider = nullptr;
        e.layer = 0;
        ++s.dead;
    }
    // A collider made waits beside the tree, later in creation order than everything in it, so
    // equally near hits keep the order the colliders were made in.
    for (Collider* c : p.made) {
        const Bounds box = Padded(c->Pose().bounds);
        const int place = static_cast<int>(s.entries.size());
        s.entries.push_back({c, box, s.nextIndex++, LayerBit(*c), c->PoseVersion()});
        c->broadPhasePlace_ = place;
        s.leafOf.push_back(-1);
        Record(s, box);
        Link(static_cast<std::size_t>(place));
        for (const Transform* t = &c->GetTransform(); t && t->ColliderMark() != s.mark;
             t = t->Parent())
            t->SetColliderMark(s.mark);
    }
    p.made.clear();
    p.gone.clear();
    ++s.stamp;
    ++s.poseStamp;
    // Which colliders are on is worked out again at the next frame: a collider is made or
    // destroyed only with the object tree's count of changes moving.
    return true;
}

bool BroadPhase::RayMeetsChangesSince(std::uint64_t stamp, const glm::vec3& origin,
                                      const glm::vec3& dir, float maxT) {
    const State& s = S();
    if (stamp < s.allChangedAt) return true;
    const float len = glm::length(dir);
    if (!(len > 0.0f) || !std::isfinite(len)) return true;
    const glm::vec3 invDir = len / dir;
    // The changes are kept in the order of their stamps: only the newest ones, back to the
    // first that the stamp already saw, are looked at.
    for (auto it = s.changes.rbegin(); it != s.changes.rend() && it->stamp > stamp; ++it)
        if (RayTouches(origin, invDir, maxT, it->box)) return true;
    return false;
}

std::uint64_t BroadPhase::Stamp() {
    return S().stamp;
}

void BroadPhase::Switched(const Transform& transform, std::uint64_t treeBefore,
                          std::uint64_t treeAfter) {
    // A transform holds colliders on or beneath it when it bears the latest mark; the marks
    // hold while no marked transform changed parent and no collider waits to be taken in.
    const State& s = S();
    const bool mayHold = setChanged_ || !P().made.empty() ||
                         s.markedAt != Transform::MarkedReparents() ||
                         transform.ColliderMark() == s.mark;
    if (mayHold) return;  // the run ends at this change
    if (treeBefore != switchesTo_) switchesFrom_ = treeBefore;
    switchesTo_ = treeAfter;
}

bool BroadPhase::OnlyBranchesWithoutCollidersSwitchedSince(std::uint64_t since) {
    return Object::TreeChanges() == switchesTo_ && switchesFrom_ <= since;
}

std::uint64_t BroadPhase::PoseStamp() {
    return S().poseStamp;
}

void BroadPhase::CollidersOn(std::uint32_t layerMask, std::vector<const Collider*>& out) {
    out.clear();
    for (const Entry& e : S().entries)
        if ((e.layer & layerMask) && e.collider && e.collider->IsActiveAndEnabled())
            out.push_back(e.collider);
}

void BroadPhase::Rebuild() {
    State& s = S();
    ++builds_;
    setChanged_ = false;
    layersChanged_ = false;
    P().made.clear();
    P().gone.clear();
    s.entries.clear();
    s.built = s.dead = 0;
    // Never reset: lists made before a fresh start must never match ones after it.
    static std::uint64_t lists = 0;
    s.lists = ++lists;
    s.nodes.clear();
    s.leafOf.clear();
    s.dirtyLeaves.clear();
    s.queued.clear();
    s.on.clear();
    s.treeSeen = 0;
    s.builtArea = s.area = 0.0;
    // Every pose is taken afresh below.
    Transform::TakeMoved(s.moved);
    const auto& all = Collider::All();
    s.changes.clear();
    s.allChangedAt = ++s.stamp;
    ++s.poseStamp;
    s.entries.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Bounds box = Padded(all[i]->Pose().bounds);
        s.entries.push_back(
            {all[i], box, static_cast<int>(i), LayerBit(*all[i]), all[i]->PoseVersion()});
    }
    s.built = s.entries.size();
    s.nextIndex = static_cast<int>(s.entries.size());
    if (s.entries.empty()) return;
    s.nodes.reserve(2 * s.entries.size() / kLeafSize + 2);
    s.nodes.resize(1);
    s.leafOf.assign(s.entries.size(), 0);
    Build(0, 0, static_cast<int>(s.entries.size()));
    for (std::size_t i = 0; i < s.entries.size(); ++i)
        s.entries[i].collider->broadPhasePlace_ = static_cast<int>(i);
    s.queued.assign(s.nodes.size(), 0);
    for (const Node& node : s.nodes) s.builtArea += Area(node.box);
    s.area = s.builtArea;
    for (std::size_t i = 0; i < s.entries.size(); ++i) Link(i);
    MarkHolders();
}

void BroadPhase::Link(std::size_t place) {
    State& s = S();
    Entry& e = s.entries[place];
    const Transform& t = e.collider->GetTransform();
    e.next = t.ColliderEntry(s.lists);
    t.SetColliderEntry(s.lists, static_cast<int>(place));
}

void BroadPhase::MarkHolders() {
    State& s = S();
    // Never reset: a mark left before a fresh start must never match one after it.
    static std::uint64_t marks = 0;
    s.mark = ++marks;
    s.markedAt = Transform::MarkedReparents();
    for (const Entry& e : s.entries) {
        if (!e.collider) continue;
        for (const Transform* t = &e.collider->GetTransform(); t && t->ColliderMark() != s.mark;
             t = t->Parent())
            t->SetColliderMark(s.mark);
    }
}

// Splits the entries at the median of their centres along the longest axis of those centres.
// A node's two children sit side by side after it in the node list, so a refit can walk the
// list backwards. A leaf's box and layers are its entries'; a branch's, its children's, taken
// once they are built (the same union as over its entries).
void BroadPhase::Build(int node, int first, int count) {
    State& s = S();
    const int parent = s.nodes[node].parent;
    if (count <= kLeafSize) {
        Bounds box;
        std::uint32_t layers = 0;
        for (int i = first; i < first + count; ++i) {
            box.Encapsulate(s.entries[i].box);
            layers |= s.entries[i].layer;
        }
        s.nodes[node] = {box, first, count, layers, parent};
        for (int i = first; i < first + count; ++i) s.leafOf[static_cast<std::size_t>(i)] = node;
        return;
    }
    Bounds centres;
    for (int i = first; i < first + count; ++i) centres.Encapsulate(s.entries[i].box.Center());
    const glm::vec3 extent = centres.Size();
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const int half = count / 2;
    std::nth_element(s.entries.begin() + first, s.entries.begin() + first + half,
                     s.entries.begin() + first + count, [axis](const Entry& a, const Entry& b) {
                         return a.box.min[axis] + a.box.max[axis] <
                                b.box.min[axis] + b.box.max[axis];
                     });
    const int children = static_cast<int>(s.nodes.size());
    s.nodes.resize(s.nodes.size() + 2);
    s.nodes[children].parent = s.nodes[children + 1].parent = node;
    Build(children, first, half);
    Build(children + 1, first + half, count - half);
    Bounds box;
    box.Encapsulate(s.nodes[children].box);
    box.Encapsulate(s.nodes[children + 1].box);
    s.nodes[node] = {box, children, 0, s.nodes[children].layers | s.nodes[children + 1].layers,
                     parent};
}

// Each changed leaf takes in its entries' boxes, and the branches above it their children's,
// up to the first whose box stays as it was: every box comes out as the union a refit of the
// whole tree would make.
void BroadPhase::Refit() {
    State& s = S();
    for (int n : s.dirtyLeaves) {
        s.queued[static_cast<std::size_t>(n)] = 0;
        while (n >= 0) {
            Node& node = s.nodes[static_cast<std::size_t>(n)];
            Bounds box;
            if (node.count > 0) {
                for (int i = node.first; i < node.first + node.count; ++i)
                    box.Encapsulate(s.entries[i].box);
            } else {
                box.Encapsulate(s.nodes[node.first].box);
                box.Encapsulate(s.nodes[node.first + 1].box);
            }
            if (SameBox(box, node.box)) break;
            s.area += Area(box) - Area(node.box);
            node.box = box;
            n = node.parent;
        }
    }
    s.dirtyLeaves.clear();
}

void BroadPhase::GatherLayers() {
    State& s = S();
    layersChanged_ = false;
    for (Entry& e : s.entries) e.layer = e.collider ? LayerBit(*e.collider) : 0;
    for (int n = static_cast<int>(s.nodes.size()) - 1; n >= 0; --n) {
        Node& node = s.nodes[n];
        node.layers = 0;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                node.layers |= s.entries[i].layer;
        } else {
            node.layers = s.nodes[node.first].layers | s.nodes[node.first + 1].layers;
        }
    }
}

}  // namespace engine
