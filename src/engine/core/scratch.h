#pragma once

#include <vector>

namespace pb {

// A list kept with its room between uses, for work done many times a frame (a spawn, a removal), so
// that the work does not reach the heap once the list has grown to what it needs. A use that starts
// while another holds the list (a nested call) gets a new, empty one: still correct, only not free.
template <class T>
class Scratch {
public:
    class Lease {
    public:
        explicit Lease(Scratch& owner) : owner_(owner), list_(std::move(owner.spare_)) { list_.clear(); }
        ~Lease() {
            list_.clear();
            if (list_.capacity() > owner_.spare_.capacity()) owner_.spare_ = std::move(list_);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        Scratch& owner_;
        std::vector<T> list_;
    };

    Lease take() { return Lease(*this); }

private:
    std::vector<T> spare_;
};

}  // namespace pb
