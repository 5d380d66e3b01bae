#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// A short sideways shake of a widget and everything on it, dying away: a press refused. It runs on
// real time, so it shakes in a paused game too.
class UiShake final : public Behaviour {
public:
    float amplitude = 14;  // reference pixels at the start
    float duration = 0.3f;
    float cycles = 3;  // swings there and back over the shake

    void Shake();
    // How far the widget stands to the right of its place now, in reference pixels.
    float offset() const;
    bool shaking() const { return left_ > 0; }

    void Update() override;

    static void describe(TypeBuilder<UiShake>& t);

private:
    float left_ = 0;
};

}  // namespace pb
