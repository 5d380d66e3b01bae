#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace pb {

template <class T>
class TypeBuilder;

// Chooses the weapon beside the one in hand from a gamepad, which has no number keys: `next` and
// `previous` (gamepad buttons) press the following or the foregoing selector of `selectors`, in bar
// order and round the end, passing over the selectors whose gun is still locked.
class weaponCycle final : public Behaviour {
public:
    std::vector<Ref<Button>> selectors;
    std::string next = "Y";
    std::string previous = "X";

    void Next() { step(1); }
    void Previous() { step(-1); }

    void Update() override;

    static void describe(TypeBuilder<weaponCycle>& t);

private:
    void step(int by);
};

}  // namespace pb
