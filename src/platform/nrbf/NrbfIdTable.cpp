/*
 * Implements an open-addressed hash table with linear probing. Home mixes an id with the process
 * key and masks the result to a slot; Insert and Find walk on from there, wrapping round, until
 * they meet the id or an empty slot. Insert doubles the table before it would be more than half
 * full, so a walk always ends.
 */
#include "platform/nrbf/NrbfIdTable.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

// The key of this process: from the system's random source, with the clock and an address
// mixed in should that source be a fixed sequence.
std::uint64_t ProcessKey() {
    // Initialised once, so every table of the process uses the same key.
    static const std::uint64_t key = [] {
        std::uint64_t k = 0;
        try {
            std::random_device device;
            k = (std::uint64_t(device()) << 32) ^ device();
        } catch (...) {
        }
        static int anchor = 0;
        k ^=
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        k ^= reinterpret_cast<std::uintptr_t>(&anchor) << 16;
        return k;
    }();
    return key;
}

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

}  // namespace

NrbfIdTable::NrbfIdTable() : key_(ProcessKey()) {}

std::size_t NrbfIdTable::Home(std::int32_t id) const {
    // The mask works as a modulo because the slot count is always a power of two.
    return static_cast<std::size_t>(Mix(static_cast<std::uint32_t>(id) ^ key_) & mask_);
}

bool NrbfIdTable::Rehash(std::size_t slots, NrbfBudget& budget) {
    // Charged before anything changes, so a refusal leaves the table as it was.
    if (!budget.Charge(NrbfBudget::Block(slots * sizeof(Slot)))) return false;
    const std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{0, kMissing});
    mask_ = slots - 1;
    for (const Slot& s : old) {
        if (s.index == kMissing) continue;
        // The mask has changed, so each entry needs a new home.
        std::size_t i = Home(s.id);
        while (slots_[i].index != kMissing) i = (i + 1) & mask_;
        slots_[i] = s;
    }
    return true;
}

bool NrbfIdTable::Reserve(std::size_t count, NrbfBudget& budget) {
    std::size_t slots = 64;
    while (slots < 2 * count) slots *= 2;
    return slots <= slots_.size() || Rehash(slots, budget);
}

bool NrbfIdTable::Insert(std::int32_t id, std::uint32_t index, NrbfBudget& budget,
                         bool& duplicate) {
    duplicate = false;
    // With 64 slots the 33rd id makes 66 > 64, and the table grows to 128 first.
    if (2 * (size_ + 1) > slots_.size() &&
        !Rehash(slots_.empty() ? 64 : 2 * slots_.size(), budget)) {
        return false;
    }
    ++calls_;
    std::size_t i = Home(id);
    for (;; i = (i + 1) & mask_) {
        ++probes_;
        if (slots_[i].index == kMissing) break;
        if (slots_[i].id == id) {
            duplicate = true;
            return false;
        }
    }
    slots_[i] = Slot{id, index};
    ++size_;
    return true;
}

std::uint32_t NrbfIdTable::Find(std::int32_t id) const {
    if (slots_.empty()) return kMissing;
    ++calls_;
    for (std::size_t i = Home(id);; i = (i + 1) & mask_) {
        ++probes_;
        if (slots_[i].index == kMissing) return kMissing;
        if (slots_[i].id == id) return slots_[i].index;
    }
}

}  // namespace engine
