#pragma once

#include "platform/nrbf/NrbfBudget.h"

#include <cstdint>
#include <vector>

namespace engine {

// Object id -> object index for one stream. The ids come from the file, so a table whose
// bucket follows from the id alone could be made to put them all in one bucket (with
// std::unordered_map, multiples of its prime bucket count do it), turning a 2 MB file into
// billions of comparisons. Here every id is mixed with a key chosen at random for each process
// before it picks a slot of an open-addressed table kept at most half full, so no choice of
// ids makes long probe runs more likely than any other. The table is charged to the read's
// budget as it grows.
class NrbfIdTable {
public:
    static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

    NrbfIdTable();

    // Room for `count` ids without growing.
    bool Reserve(std::size_t count, NrbfBudget& budget);
    // False when the id is already present or the budget cannot pay for growing.
    bool Insert(std::int32_t id, std::uint32_t index, NrbfBudget& budget, bool& duplicate);
    std::uint32_t Find(std::int32_t id) const;

    std::size_t Size() const { return size_; }
    // Slots looked at by all inserts and finds so far: a few per call when the ids spread well.
    std::uint64_t Probes() const { return probes_; }
    std::uint64_t Calls() const { return calls_; }

private:
    struct Slot {
        std::int32_t id;
        std::uint32_t index;  // kMissing for an empty slot
    };
    std::size_t Home(std::int32_t id) const;
    bool Rehash(std::size_t slots, NrbfBudget& budget);

    std::uint64_t key_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    mutable std::uint64_t probes_ = 0;
    mutable std::uint64_t calls_ = 0;
};

}  // namespace engine
