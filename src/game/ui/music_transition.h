#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Keeps the first music object alive across scene loads so the music runs on between menus and
// levels. Copies placed in later scenes remove themselves before they make a sound; a copy whose
// source names another tune hands it over, so the one music object changes tune for that scene.
class musicTransition final : public Behaviour {
public:
    static Ref<musicTransition> instance;

    void Awake() override;

    static void resetStatics() { instance.reset(); }
    static void describe(TypeBuilder<musicTransition>& t);

private:
    void takeTuneOf(const GameObject& copy);
};

}  // namespace pb
