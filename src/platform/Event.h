#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler, for removal.
using HandlerId = std::uint64_t;

// A multicast event. Raise calls the handlers in the order they were added, over the list as it
// was when the raise began: handlers added during a raise are not called by it, handlers
// removed during it still are. A raise with no handler does nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        const HandlerId id = ++nextId_;
        handlers_ = Grow(handlers_, Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(HandlerId id) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *handlers_)
            if (e.id != id) next->push_back(e);
        handlers_ = std::move(next);
    }

    void Clear() { handlers_ = std::make_shared<std::vector<Entry>>(); }
    bool Empty() const { return handlers_->empty(); }
    std::size_t Count() const { return handlers_->size(); }

    template <class... A>
    void Raise(A&&... args) const {
        const auto snapshot = handlers_;  // the list as it was when the raise began
        for (const Entry& e : *snapshot) (*e.fn)(args...);
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> fn;
    };
    static std::shared_ptr<std::vector<Entry>> Grow(const std::shared_ptr<std::vector<Entry>>& old,
                                                    Entry e) {
        auto next = std::make_shared<std::vector<Entry>>(*old);
        next->push_back(std::move(e));
        return next;
    }

    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    HandlerId nextId_ = 0;
};

}  // namespace engine
