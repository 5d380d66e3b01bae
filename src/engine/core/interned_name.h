#pragma once

#include <string>
#include <string_view>

namespace pb {

// The one copy of a name that many objects hold (a sprite's recipe, its state), kept for the whole
// run: holding it is a pointer, comparing two is comparing pointers, and setting one from a name
// already seen takes nothing from the heap, however long the name. Names come from content, so the
// table stays as small as its vocabulary. Safe from any thread.
const std::string& internName(std::string_view name);

}  // namespace pb
