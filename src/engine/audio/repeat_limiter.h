#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pb {

// Enemies that fire on one beat start the same clip many times at once, and those copies add up in
// phase into one much louder copy that clips the mix. A one-shot of a clip that started less than
// kWindowSeconds ago is heard through the copy already sounding instead.
class RepeatLimiter {
public:
    static constexpr double kWindowSeconds = 0.05;

    // Whether a one-shot of `clip` starting at `now` (real seconds) is to sound.
    bool admit(std::string_view clip, double now);

private:
    std::map<std::string, double, std::less<>> lastStart_;
};

}  // namespace pb
