#pragma once

#include "engine/core/component.h"

namespace pb {

// Marks the gassy gun's projectile template; it does nothing and hurts nothing.
class mygassyBullet final : public Behaviour {};

}  // namespace pb
