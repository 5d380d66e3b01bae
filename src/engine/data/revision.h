#pragma once

#include <cstdint>
#include <optional>

namespace pb {

// A stamp of the state of something that changes, such as the saved settings: it takes a new value,
// never used before in the process, at each change. A reader that keeps the stamp it last read at
// knows whether to read again, and a source replaced by another one never passes for the old one.
using Revision = std::uint64_t;

// Zero stands for "nothing to read": no source gets it.
inline constexpr Revision kNoRevision = 0;

Revision nextRevision();

// What a reader keeps to read a source only when it changed.
class RevisionWatch {
public:
    // True on the first call and whenever `current` differs from the stamp of the previous call.
    bool changed(Revision current) {
        if (seen_ == current) return false;
        seen_ = current;
        return true;
    }

private:
    std::optional<Revision> seen_;
};

}  // namespace pb
