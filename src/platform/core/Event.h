#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

/// Removes a listener from its event when reset or destroyed. Safe to outlive the event.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::weak_ptr<void> listeners, void (*remove)(void*, uint64_t), uint64_t id)
        : _listeners(std::move(listeners)), _remove(remove), _id(id) {}
    EventSubscription(EventSubscription&& other) noexcept { *this = std::move(other); }
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _listeners = std::move(other._listeners);
            _remove = other._remove;
            _id = other._id;
            other._remove = nullptr;
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (_remove) {
            if (auto listeners = _listeners.lock()) _remove(listeners.get(), _id);
        }
        _remove = nullptr;
        _listeners.reset();
    }
    bool IsActive() const { return _remove != nullptr && !_listeners.expired(); }

private:
    std::weak_ptr<void> _listeners;
    void (*_remove)(void*, uint64_t) = nullptr;
    uint64_t _id = 0;
};

/// A multicast event. Listeners are called in the order they were added. A listener added during
/// a dispatch is first called by the next one; a listener removed during a dispatch is not
/// called again, not even later in the same dispatch. Raising allocates nothing.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a listener; it stays until the returned subscription is reset or destroyed.
    [[nodiscard]] EventSubscription Subscribe(Listener listener) {
        uint64_t id = ++_state->nextId;
        _state->entries.push_back({id, std::move(listener)});
        return EventSubscription(std::static_pointer_cast<void>(_state), &State::Remove, id);
    }

    void Invoke(Args... args) {
        std::shared_ptr<State> keepAlive = _state;
        State& state = *keepAlive;
        ++state.dispatchDepth;
        const std::size_t count = state.entries.size();
        for (std::size_t i = 0; i < count && i < state.entries.size(); ++i) {
            if (state.entries[i].id != 0) {
                // Removals during a dispatch only mark the entry, so it stays in place.
                state.entries[i].listener(args...);
            }
        }
        if (--state.dispatchDepth == 0 && state.pendingCompaction) state.Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : _state->entries) n += entry.id != 0;
        return n;
    }
    void Clear() {
        for (auto& entry : _state->entries) entry.id = 0;
        _state->pendingCompaction = true;
        if (_state->dispatchDepth == 0) _state->Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    struct State {
        // A deque keeps entries in place while a listener adds another during a dispatch.
        std::deque<Entry> entries;
        uint64_t nextId = 0;
        int dispatchDepth = 0;
        bool pendingCompaction = false;

        static void Remove(void* self, uint64_t id) {
            State& state = *static_cast<State*>(self);
            for (auto& entry : state.entries) {
                if (entry.id == id) {
                    entry.id = 0;
                    state.pendingCompaction = true;
                }
            }
            if (state.dispatchDepth == 0) state.Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
            pendingCompaction = false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace platform
