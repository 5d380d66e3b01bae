#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace pb {

// A list of fixed length, set in one go, whose values live inside its owner while there are at most
// N of them: a component made from the pool then fills its lists without reaching the heap. Longer
// lists take heap storage, kept for the next assignment that fits it.
template <class T, size_t N>
class InlineList {
public:
    void assign(size_t count, const T& value) {
        T* out = room(count);
        std::fill_n(out, count, value);
    }
    void assign(const std::vector<T>& values) {
        T* out = room(values.size());
        std::copy(values.begin(), values.end(), out);
    }

    size_t size() const { return size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }

private:
    T* data() { return size_ <= N ? inline_.data() : spill_.get(); }
    const T* data() const { return size_ <= N ? inline_.data() : spill_.get(); }
    T* room(size_t count) {
        size_ = count;
        if (count > N && count > spillCapacity_) {
            spill_ = std::make_unique<T[]>(count);
            spillCapacity_ = count;
        }
        return data();
    }

    std::array<T, N> inline_{};
    std::unique_ptr<T[]> spill_;
    size_t spillCapacity_ = 0;
    size_t size_ = 0;
};

}  // namespace pb
