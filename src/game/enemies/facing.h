#pragma once

#include "engine/core/game_object.h"

namespace pb {

// Enemy sprites are drawn facing left: an enemy left of its target is mirrored to face right. At the
// same x it keeps the drawn facing. Any other scale the template gave is replaced.
inline void faceTowards(GameObject& self, const GameObject& target) {
    self.setLocalScale({self.position().x < target.position().x ? -1.0f : 1.0f, 1});
}

}  // namespace pb
