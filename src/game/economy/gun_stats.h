#pragma once

#include <string>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;
struct GunRow;

// Shows on its object's text what a shop's player weighs a gun by, from the gun table row `gun`
// names: the damage of a hit, how fast it fires and the mana its special costs.
class GunStats final : public Behaviour {
public:
    std::string gun;

    void Start() override;

    // "30 dmg · 2 shots/s · 25 MP"; a gun that hurts while it touches, or has no special, says so.
    static std::string line(const GunRow& row);
    static void describe(TypeBuilder<GunStats>& t);
};

}  // namespace pb
