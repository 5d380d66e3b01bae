// Races on purpose: the thread sanitizer build's suite runs it to show that its race check is on
// and that tsan.supp lets a race of our own through.
#include <thread>

namespace {
int shared = 0;
}

int main() {
    std::thread other([] { ++shared; });
    ++shared;
    other.join();
    return shared == 2 ? 0 : 1;
}
