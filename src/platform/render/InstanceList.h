#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// The live instances of one engine class (cameras, renderers, colliders, lights), in creation
// order. Instances add themselves when constructed and remove themselves when destroyed. The
// list outlives every instance: an instance destroyed while the program exits, after the list
// itself is gone, finds the list marked dead and leaves it alone.
//
// A scene holds thousands of renderers and destroys them in bulk, so a removal must not search
// or shift the list: each instance's slot is kept in an index, a removal only clears the slot,
// and the list closes its gaps, keeping creation order, the next time it is read.
template <class T>
class InstanceList {
public:
    static void Add(T* item) {
        Store& s = Holder();
        s.slots[item] = s.items.size();
        s.items.push_back(item);
    }
    static void Remove(T* item) {
        if (dead_) return;
        Store& s = Holder();
        const auto it = s.slots.find(item);
        if (it == s.slots.end()) return;
        s.items[it->second] = nullptr;
        s.slots.erase(it);
        ++s.gaps;
    }
    static const std::vector<T*>& Items() {
        Store& s = Holder();
        if (s.gaps != 0) Close(s);
        return s.items;
    }

private:
    struct Store {
        std::vector<T*> items;
        std::unordered_map<T*, std::size_t> slots;  // where each live instance sits in items
        std::size_t gaps = 0;                       // cleared slots not yet closed
        ~Store() { dead_ = true; }
    };
    static Store& Holder() {
        static Store store;
        return store;
    }
    static void Close(Store& s) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            T* item = s.items[i];
            if (!item) continue;
            if (i != kept) {
                s.slots[item] = kept;
                s.items[kept] = item;
            }
            ++kept;
        }
        s.items.resize(kept);
        s.gaps = 0;
    }
    static inline bool dead_ = false;  // trivially destructible, so readable at any time
};

}  // namespace engine
