// Leaks on purpose: the sanitizer build's suite runs it to show that its leak check is on and that
// lsan.supp lets a leak of our own through.
#include <cstdlib>

// Many blocks, each lost in a frame of its own: unoptimised code may leave the last pointer or two in
// a register or a stack slot where the leak check at exit still finds them, but never all of them.
[[gnu::noinline]] static bool loseBlock() {
    void* volatile lost = std::malloc(64);
    lost = nullptr;
    return lost == nullptr;
}

int main() {
    bool lost = true;
    for (int block = 0; block < 64; ++block) lost = loseBlock() && lost;
    return lost ? 0 : 1;
}
