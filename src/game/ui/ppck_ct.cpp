/*
 * Shows how many tagged objects the world holds, writing the previous count before storing the new
 * one.
 */
#include "game/ui/ppck_ct.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace pb {

namespace {
constexpr const char* kPackTag = "powerPacks";
}

template <class Label>
void PackCountLabel<Label>::Update() {
    const int count = int(world().CountWithTag(kPackTag));
    if (Label* label = powerDisplay.get()) label->setText(std::to_string(asd));
    asd = count;
}

// The body of Update is visible only here, so a further label type needs its own instantiation or
// it will not link.
template class PackCountLabel<Text>;
template class PackCountLabel<RichText>;

}  // namespace pb
