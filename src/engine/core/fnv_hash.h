#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pb {

// FNV-1a over 64 bits: a fingerprint that is the same from run to run and machine to machine, for
// telling two states or two content folders equal or apart (not for security).
class FnvHash {
public:
    void mix(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void mixValue(const T& value) {
        mix(&value, sizeof value);
    }
    // With its terminating zero, so that "ab" + "c" and "a" + "bc" differ.
    void mixText(const std::string& text) { mix(text.c_str(), text.size() + 1); }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 1469598103934665603ull;
};

// 16 hex digits, as the state dump and the recordings show a hash.
inline std::string hashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace pb
