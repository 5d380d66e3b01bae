#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace pb {

class Text;
class RichText;

// Shows the number of power packs left in this level. The label runs one frame behind the count: it
// shows what the previous frame counted, so 0 on the first frame.
template <class Label>
class PackCountLabel : public Behaviour {
public:
    Ref<Label> powerDisplay;

    void Update() override;

protected:
    template <class T>
    static void describeLabel(TypeBuilder<T>& t) {
        t.field("powerDisplay", static_cast<Ref<Label> T::*>(&PackCountLabel::powerDisplay));
    }

private:
    int asd = 0;
};

class ppckCt final : public PackCountLabel<Text> {
public:
    static void describe(TypeBuilder<ppckCt>& t) { describeLabel(t); }
};

class ppckCtRich final : public PackCountLabel<RichText> {
public:
    static void describe(TypeBuilder<ppckCtRich>& t) { describeLabel(t); }
};

}  // namespace pb
