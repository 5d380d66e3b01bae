#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace pb {

// A thread running `work`, or none where there is none to be had: in a browser, whose page gives
// the game no threads, or when the system refuses one, which the log tells after `purpose` (what
// the thread was for and what is done instead). Whoever asked then does the work on its own thread.
std::optional<std::thread> startWorkerThread(std::function<void()> work, std::string_view purpose);

}  // namespace pb
