#pragma once

#include "platform/Log.h"
#include "platform/Ref.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler, for removal.
using HandlerId = std::uint64_t;

// A multicast event. Raise calls the handlers in the order they were added, over the list as it
// was when the raise began: handlers added during a raise are not called by it, handlers
// removed during it still are. A raise with no handler does nothing.
//
// A handler added with an owner (an object or component) belongs to it: once the owner is
// destroyed the handler is skipped, also later in a raise that is under way, and dropped from
// the list. A handler that throws is logged as an error and the raise goes on with the next.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) { return AddEntry(std::move(handler), LifeToken{}, false); }

    // Bound to an owner that offers `LifeToken Life() const` (Object, Component, Transform).
    template <class Owner>
    requires requires(const Owner& o) {
        { o.Life() } -> std::convertible_to<LifeToken>;
    }
    HandlerId Add(const Owner* owner, Handler handler) {
        if (!owner) return AddEntry(std::move(handler), LifeToken{}, false);
        return AddEntry(std::move(handler), owner->Life(), true);
    }

    void Remove(HandlerId id) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *handlers_)
            if (e.id != id) next->push_back(e);
        handlers_ = std::move(next);
    }

    void Clear() { handlers_ = std::make_shared<std::vector<Entry>>(); }
    bool Empty() const { return Count() == 0; }
    // Handlers whose owner (if any) is still alive.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : *handlers_)
            if (e.Live()) ++n;
        return n;
    }

    template <class... A>
    void Raise(A&&... args) const {
        const auto snapshot = handlers_;  // the list as it was when the raise began
        for (const Entry& e : *snapshot) {
            if (!e.Live()) continue;
            try {
                (*e.fn)(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("error in an event handler: ") + ex.what());
            } catch (...) {
                Log::Error("error in an event handler");
            }
        }
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> fn;
        LifeToken owner;
        bool bound = false;
        bool Live() const { return !bound || !owner.expired(); }
    };

    HandlerId AddEntry(Handler handler, LifeToken owner, bool bound) {
        const HandlerId id = ++nextId_;
        auto next = std::make_shared<std::vector<Entry>>();
        next->reserve(handlers_->size() + 1);
        for (const Entry& e : *handlers_)
            if (e.Live()) next->push_back(e);  // handlers of dead owners go here
        next->push_back(
            Entry{id, std::make_shared<Handler>(std::move(handler)), std::move(owner), bound});
        handlers_ = std::move(next);
        return id;
    }

    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    HandlerId nextId_ = 0;
};

}  // namespace engine
