#include <cstdio>

int main() {
    std::puts("packbreaker: the front end is not built yet");
    return 0;
}
