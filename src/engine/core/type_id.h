#pragma once

#include <cstdint>

namespace pb {

// A small dense number per component class, used for exact-type lookups and per-type indexes.
using TypeId = uint32_t;

namespace detail {
inline TypeId nextTypeId() {
    static TypeId counter = 0;
    return ++counter;
}
}  // namespace detail

template <class T>
TypeId typeIdOf() {
    static const TypeId id = detail::nextTypeId();
    return id;
}

}  // namespace pb
