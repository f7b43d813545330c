#include "platform/render/GpuResources.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{0};

// Resources released while the program exits may outlive the stored hook; the plain pointer
// below is cleared when the store goes, so they find no hook rather than a destroyed one.
GpuResources::ReleaseHook* liveHook = nullptr;
struct HookStore {
    GpuResources::ReleaseHook fn;
    ~HookStore() { liveHook = nullptr; }
};
HookStore& Store() {
    static HookStore store;
    return store;
}
}  // namespace

std::uint64_t GpuResources::NextId() {
    return ++nextId;
}

void GpuResources::Released(Kind kind, std::uint64_t id) {
    if (liveHook && *liveHook) (*liveHook)(kind, id);
}

void GpuResources::SetReleaseHook(ReleaseHook hook) {
    Store().fn = std::move(hook);
    liveHook = Store().fn ? &Store().fn : nullptr;
}

}  // namespace engine
