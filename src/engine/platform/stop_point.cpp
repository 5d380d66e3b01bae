/*
 * Keeps one chosen name for the process and raises SIGSTOP when a point of that name is reached.
 */
#include "engine/platform/stop_point.h"

#include <csignal>

namespace pb {

namespace {
std::string& chosen() {
    static std::string point;
    return point;
}
}  // namespace

void setStopPoint(std::string name) {
    chosen() = std::move(name);
}

void stopPoint(std::string_view name) {
    if (!chosen().empty() && chosen() == name) std::raise(SIGSTOP);
}

}  // namespace pb
