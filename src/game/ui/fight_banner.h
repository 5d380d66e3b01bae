#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// A line across the top of the fight for a moment: a wave starting, a boss arriving. A newer line
// takes the place of the one showing. It runs on game time, so a pause holds it.
class fightBanner final : public Behaviour {
public:
    Ref<GameObject> panel;  // shown while a line is
    Ref<Text> label;
    float seconds = 2.2f;

    void Show(const std::string& line);
    bool showing() const { return left_ > 0; }

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<fightBanner>& t);

private:
    float left_ = 0;
};

}  // namespace pb
