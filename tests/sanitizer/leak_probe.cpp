// Leaks on purpose: the sanitizer build's suite runs it to show that its leak check is on and that
// lsan.supp lets a leak of our own through.
#include <cstdlib>

// The block is lost in a frame of its own: clang's unoptimised code leaves the pointer in main's
// frame or registers otherwise, where the leak check at exit still finds it and reports nothing.
[[gnu::noinline]] static bool loseBlock() {
    void* volatile lost = std::malloc(64);
    lost = nullptr;
    return lost == nullptr;
}

int main() {
    return loseBlock() ? 0 : 1;
}
