#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/std_compat.h"

namespace pb {

class World;

// A C++20 coroutine run by the world's routine step. It waits with
//   co_await WaitForSeconds{s};   (game time: frozen while the time scale is 0)
//   co_await NextFrame{};
// and ends at co_return or the end of its body. It is stopped when its behaviour's object is
// removed or deactivated.
struct Routine {
    struct promise_type {
        World* world = nullptr;
        double wakeTime = 0;
        uint64_t wakeFrame = 0;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void waitSeconds(float seconds);
        void waitFrames(uint32_t frames);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle release() { return std::exchange(handle, {}); }

    Handle handle{};
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().waitSeconds(seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().waitFrames(1); }
    void await_resume() const noexcept {}
};

}  // namespace pb
