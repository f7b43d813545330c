#include "platform/ObjectCopy.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

namespace copying {

// The handles noted during one copy, and the source things mapped to their copies. Every
// target is noted before the first handle is turned, so the targets (each thing of the source
// tree once) are sorted by their source's token once, then looked up by halving.
//
// A handle noted twice (made, then assigned) is in the list twice and turned twice: the second
// turn finds it pointing into the copy already and leaves it. One that goes away during the copy
// leaves the list with every note of it; few do, so the list is searched for them.
struct Tracker {
    std::vector<std::pair<void*, Remap>> handles;
    struct Target {
        LifeToken sourceToken;
        const char* sourceBase;
        char* copyBase;
        LifeToken copyToken;
    };
    std::vector<Target> targets;
    std::vector<const Target*> sorted;  // the targets by their source's token

    void SortTargets() {
        sorted.reserve(targets.size());
        for (const Target& t : targets) sorted.push_back(&t);
        std::sort(sorted.begin(), sorted.end(), [](const Target* a, const Target* b) {
            return a->sourceToken.owner_before(b->sourceToken);
        });
    }
};

void Track(void* handle, Remap remap) {
    if (active) active->handles.emplace_back(handle, remap);
}

void Untrack(void* handle) {
    if (active)
        std::erase_if(active->handles, [handle](const auto& h) { return h.first == handle; });
}

bool Translate(LifeToken& token, const void*& address) {
    if (!active) return false;
    const auto& sorted = active->sorted;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), token,
                                     [](const Tracker::Target* e, const LifeToken& t) {
                                         return e->sourceToken.owner_before(t);
                                     });
    if (it == sorted.end() || token.owner_before((*it)->sourceToken)) return false;
    const Tracker::Target& found = **it;
    // A copy has the same class as its source, so a part of it (a transform inside its object, a
    // base class inside a component) sits at the same distance from its start.
    const auto offset = static_cast<const char*>(address) - found.sourceBase;
    address = found.copyBase + offset;
    token = found.copyToken;
    return true;
}

}  // namespace copying

namespace {

// Notes handles while a component is copied; ends the noting on every path out.
class Noting {
public:
    explicit Noting(copying::Tracker& tracker) : previous_(copying::active) {
        copying::active = &tracker;
    }
    ~Noting() { copying::active = previous_; }
    Noting(const Noting&) = delete;
    Noting& operator=(const Noting&) = delete;

private:
    copying::Tracker* previous_;
};

std::string ClassName(const Component& c) {
    return typeid(c).name();
}

}  // namespace

Object& ObjectCopier::Copy(const Object& source, Transform* parent) {
    // The source tree as it is now, before the copy can become part of it (a copy made under
    // its own source): each object after its parent, the one at `parent`.
    struct Pair {
        const Object* source;
        Object* copy;
        std::size_t parent;
    };
    std::vector<Pair> tree;
    const auto collect = [&tree](const Object& root, std::size_t parent, auto& self) -> void {
        const std::size_t at = tree.size();
        tree.push_back({&root, nullptr, parent});
        for (const Object* child : root.children_)
            if (!child->IsDestroyed()) self(*child, at, self);
    };
    collect(source, 0, collect);

    copying::Tracker tracker;
    tracker.targets.reserve(tree.size() * 3);  // each object and its components, most often
    World::BeginBuild();
    for (Pair& p : tree) {
        const Object& s = *p.source;
        Transform* under = parent;
        if (&s != &source) under = &tree[p.parent].copy->transform_;
        Object& o = Object::Create(s.name_, under);
        // Room for what the copy will hold, so that its lists grow once.
        o.children_.reserve(s.children_.size());
        o.components_.reserve(s.components_.size());
        o.transform_.SetLocalPosition(s.transform_.LocalPosition());
        o.transform_.SetLocalRotation(s.transform_.LocalRotation());
        o.transform_.SetLocalScale(s.transform_.LocalScale());
        o.layer_ = s.layer_;
        o.active_ = s.active_;
        Object::HierarchyChangedAt(o);
        o.blueprint_ = s.blueprint_;
        p.copy = &o;
        tracker.targets.push_back(
            {s.Life(), reinterpret_cast<const char*>(&s), reinterpret_cast<char*>(&o), o.Life()});
    }

    for (const Pair& p : tree) {
        // Index loop over a snapshot of the count: copying never adds to the source.
        const auto& components = p.source->components_;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Component& c = *components[i];
            if (c.destroyed_) continue;
            if (!c.copier_) {
                Log::Warning("a component of " + p.source->Name() + " (" + ClassName(c) +
                             ") cannot be copied; the copy goes without it");
                continue;
            }
            std::unique_ptr<Component> copy;
            try {
                Noting noting(tracker);
                copy = c.copier_(c);
            } catch (const std::exception& e) {
                Log::Error("error copying a component of " + p.source->Name() + ": " + e.what());
                continue;
            } catch (...) {
                Log::Error("error copying a component of " + p.source->Name());
                continue;
            }
            copy->copier_ = c.copier_;
            copy->frameHooks_ = c.frameHooks_;
            tracker.targets.push_back(
                {c.Life(), static_cast<const char*>(dynamic_cast<const void*>(&c)),
                 static_cast<char*>(dynamic_cast<void*>(copy.get())), copy->Life()});
            p.copy->Attach(std::move(copy));
        }
    }

    // Every handle copied inside the tree now meets a finished copy. The turning notes the
    // handles it assigns again, into a list nobody reads.
    {
        tracker.SortTargets();
        Noting noting(tracker);
        const auto handles = std::move(tracker.handles);
        tracker.handles.clear();
        for (const auto& [handle, remap] : handles) remap(handle);
    }

    Object& root = *tree.front().copy;
    World::EndBuild(root);
    return root;
}

Object& Object::Instantiate(const Object& source, Transform* parent) {
    return ObjectCopier::Copy(source, parent);
}

}  // namespace engine
