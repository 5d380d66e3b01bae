#pragma once

#include <utility>

namespace pb {

// Lets an object's end run once. A destroyed object is only removed at the end of the frame, and
// until then the frame's further hits and contacts still reach its components: without this guard a
// second death in the same frame would pay, sound and shake again, and a spent shot would strike on.
class DieOnce {
public:
    // True for the call that ends it, false for every later one.
    bool end() { return !std::exchange(over_, true); }
    bool over() const { return over_; }

private:
    bool over_ = false;
};

}  // namespace pb
