#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace game {

/// A piece of the start that need not hold up the first frame, run on a thread of its own: the
/// main thread takes its result where it needs it, or at the start of a frame once it is there.
/// The work must not touch the application (no logging, no game state): it hands back what the
/// main thread then acts on.
template <class T>
class StartupWork {
public:
    StartupWork() = default;
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;
    /// Waits for work still under way; a result nobody took is dropped with the object.
    ~StartupWork() {
        if (_thread.joinable()) _thread.join();
    }

    /// Starts `work`; once per object.
    void Start(std::function<T()> work) {
        if (_thread.joinable() || _taken) return;
        _thread = std::thread([this, work = std::move(work)] {
            _result.emplace(work());
            _done.store(true, std::memory_order_release);
        });
    }
    /// The result, handed over once: nothing while the work is under way (unless `wait`, which
    /// waits for it), after it was taken, or when it was never started.
    std::optional<T> Take(bool wait) {
        if (_taken || !_thread.joinable()) return std::nullopt;
        if (!wait && !_done.load(std::memory_order_acquire)) return std::nullopt;
        _thread.join();
        _taken = true;
        return std::move(_result);
    }

private:
    std::thread _thread;
    std::atomic<bool> _done{false};
    bool _taken = false;
    std::optional<T> _result;  // written by the thread until `_done`, then by the main thread only
};

}  // namespace game
