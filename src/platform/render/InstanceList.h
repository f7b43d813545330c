#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The live instances of one engine class (cameras, renderers, colliders, lights), in creation
// order. Instances add themselves when constructed and remove themselves when destroyed. The
// list outlives every instance: an instance destroyed while the program exits, after the list
// itself is gone, finds the list marked dead and leaves it alone.
template <class T>
class InstanceList {
public:
    static void Add(T* item) { Holder().items.push_back(item); }
    static void Remove(T* item) {
        if (dead_) return;
        auto& items = Holder().items;
        auto it = std::find(items.begin(), items.end(), item);
        if (it != items.end()) items.erase(it);
    }
    static const std::vector<T*>& Items() { return Holder().items; }

private:
    struct Store {
        std::vector<T*> items;
        ~Store() { dead_ = true; }
    };
    static Store& Holder() {
        static Store store;
        return store;
    }
    static inline bool dead_ = false;  // trivially destructible, so readable at any time
};

}  // namespace engine
