// Leaks on purpose: the sanitizer build's suite runs it to show that its leak check is on and that
// lsan.supp lets a leak of our own through.
#include <cstdlib>

int main() {
    void* volatile lost = std::malloc(64);
    lost = nullptr;
    return lost == nullptr ? 0 : 1;
}
