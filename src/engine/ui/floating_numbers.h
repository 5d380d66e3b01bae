#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;
struct ScreenRect;

// Numbers that rise from a place in the world and fade, drawn over it on the screen (what a hit
// took off). While it lives the widget is the world's service for them; whoever lands a hit adds
// its number, and nothing reads them back.
class FloatingNumbers final : public Behaviour {
public:
    Color color{1, 0.93f, 0.55f, 1};
    float fontSize = 30;  // reference pixels
    float seconds = 0.7f;
    float rise = 1.1f;                    // world units over the number's life
    static constexpr size_t kLimit = 48;  // the oldest go first beyond this many

    void add(Vec2 worldPosition, int value);
    size_t shown() const { return numbers_.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;

    static void describe(TypeBuilder<FloatingNumbers>& t);

private:
    struct Number {
        Vec2 at;
        int value = 0;
        float age = 0;
        float drift = 0;  // sideways, so numbers of one place do not stack into one
    };
    std::vector<Number> numbers_;
    unsigned added_ = 0;
};

}  // namespace pb
