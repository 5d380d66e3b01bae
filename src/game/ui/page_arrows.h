#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace pb {

// The arrows of a screen of `count` pages showing `page` (from 0): an arrow with no page beyond it
// is greyed, so the last page looks like the last.
inline void lightPageArrows(const Ref<Button>& previous, const Ref<Button>& next, int page, int count) {
    if (Button* b = previous.get()) b->interactable = page > 0;
    if (Button* b = next.get()) b->interactable = page < count - 1;
}

}  // namespace pb
