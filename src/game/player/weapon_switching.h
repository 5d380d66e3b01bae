#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
struct WeaponSelection;

// Shows one of the player's weapons and the buttons that fire it, hiding every other weapon and
// button. The selected weapon is only the pattern of shown objects; the level starts on the default gun.
class weaponSwitching : public Behaviour {
public:
    Ref<GameObject> Defaultgun;
    Ref<GameObject> Purplegun;
    Ref<GameObject> Redgun;
    Ref<GameObject> Gassygun;
    Ref<GameObject> clowngun;  // the clown gun's object, not the spray switch of the same name
    Ref<GameObject> ImpStick;
    Ref<GameObject> Hammer;
    Ref<GameObject> Speedgun;
    Ref<GameObject> Whitegun;
    Ref<GameObject> Chainsaw;
    Ref<GameObject> yellowButton;
    Ref<GameObject> blueButton;
    Ref<GameObject> purpleButton;
    Ref<GameObject> mainpurpleButton;
    Ref<GameObject> fireButton;
    Ref<GameObject> gassyButton;
    Ref<GameObject> maingassyButton;
    Ref<GameObject> clownButton;
    Ref<GameObject> mainclownButton;
    Ref<GameObject> hammerButton;
    Ref<GameObject> speedButton;
    Ref<GameObject> whitegunButton;
    Ref<GameObject> mainwhitegunButton;

    void defaultgun();
    void purplegun();
    void redgun();
    void gassygun();
    void Clowngun();
    void speedgun();
    void whitegun();
    void chainsaw();

    void Start() override;

    static void describe(TypeBuilder<weaponSwitching>& t);

private:
    void show(const WeaponSelection& selection);
};

}  // namespace pb
