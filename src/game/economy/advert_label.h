#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Text;

// Tells the player on an advert button when no advert can come (the player turned adverts off, or
// the game has no advertising service): the label then reads "no advert available" instead of its
// own text, and the button on its object is greyed, as it can do nothing.
class advertLabel : public Behaviour {
public:
    Ref<Text> label;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<advertLabel>& t);

private:
    // The text not shown waits here with its room, made with the scene, so that a change of state,
    // or the panel opening, is a swap rather than a copy.
    std::string other_{"no advert available"};
    bool showingOwn_ = true;
};

}  // namespace pb
