/*
 * Keeps the last admitted start per clip name; a refused start leaves that time alone, so steady
 * repeats still sound.
 */
#include "engine/audio/repeat_limiter.h"

namespace pb {

bool RepeatLimiter::admit(std::string_view clip, double now) {
    auto it = lastStart_.find(clip);
    if (it == lastStart_.end()) {
        lastStart_.emplace(std::string(clip), now);
        return true;
    }
    // A time before the stored one is admitted.
    if (now - it->second < kWindowSeconds && now >= it->second) return false;
    it->second = now;
    return true;
}

}  // namespace pb
