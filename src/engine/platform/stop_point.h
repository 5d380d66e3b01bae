#pragma once

#include <string>
#include <string_view>

namespace pb {

// Named instants a crash test can stop the game at: with a stop point set (`--stop-at NAME`), the
// process stops itself (SIGSTOP) on reaching it, so that the test can kill it there with SIGKILL and
// check what a restart makes of the state it left. Without one set, reaching a point does nothing.
void setStopPoint(std::string name);
void stopPoint(std::string_view name);

}  // namespace pb
