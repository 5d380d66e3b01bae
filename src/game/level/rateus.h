#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// The rate button's target: asks the platform to open the game's page in the store.
class rateus final : public Behaviour {
public:
    void Rate();

    // The store's listing link, a setting of the build (PB_STORE_LINK).
    static std::string_view storeLink();

    static void describe(TypeBuilder<rateus>& t);
};

}  // namespace pb
