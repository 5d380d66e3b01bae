/*
 * Switches weapons by data: one table lists every object that can be shown or hidden, and one
 * constant row per choice names a weapon and its buttons. Each public operation hands its row to
 * `show`, which walks the whole table and sets every object's active state. No current choice is
 * stored, so other code has to look at which objects are active.
 */
#include "game/player/weapon_switching.h"

#include <algorithm>
#include <array>

#include "engine/core/registry.h"

namespace pb {

using SwitchedObject = Ref<GameObject> weaponSwitching::*;

// What one selector shows; everything else it hides.
struct WeaponSelection {
    // A pointer to member, not an object, so the rows can be compile-time constants and are
    // resolved against a particular component in `show`.
    SwitchedObject weapon;
    // Unfilled slots are null member pointers, which equal no entry of the table.
    std::array<SwitchedObject, 2> buttons{};  // an empty slot shows nothing
};

namespace {
using W = weaponSwitching;

// Ties a field's registered name to its member, so that `describe` and `show` work from the same
// list. An object left out of the table would be neither registered nor switched.
struct SwitchedField {
    const char* name;
    SwitchedObject member;
};

// Every switched object, in the order their active states are set.
constexpr SwitchedField kSwitched[] = {
    {"Defaultgun", &W::Defaultgun},
    {"Purplegun", &W::Purplegun},
    {"Redgun", &W::Redgun},
    {"Gassygun", &W::Gassygun},
    {"clowngun", &W::clowngun},
    {"ImpStick", &W::ImpStick},
    {"Hammer", &W::Hammer},
    {"Speedgun", &W::Speedgun},
    {"Whitegun", &W::Whitegun},
    {"Chainsaw", &W::Chainsaw},
    {"yellowButton", &W::yellowButton},
    {"blueButton", &W::blueButton},
    {"purpleButton", &W::purpleButton},
    {"mainpurpleButton", &W::mainpurpleButton},
    {"fireButton", &W::fireButton},
    {"gassyButton", &W::gassyButton},
    {"maingassyButton", &W::maingassyButton},
    {"clownButton", &W::clownButton},
    {"mainclownButton", &W::mainclownButton},
    {"hammerButton", &W::hammerButton},
    {"speedButton", &W::speedButton},
    {"whitegunButton", &W::whitegunButton},
    {"mainwhitegunButton", &W::mainwhitegunButton},
};

constexpr WeaponSelection kDefaultgun{&W::Defaultgun, {&W::yellowButton, &W::blueButton}};
constexpr WeaponSelection kPurplegun{&W::Purplegun, {&W::purpleButton, &W::mainpurpleButton}};
// One button is given, so the second slot stays null.
constexpr WeaponSelection kRedgun{&W::Redgun, {&W::fireButton}};
constexpr WeaponSelection kGassygun{&W::Gassygun, {&W::gassyButton, &W::maingassyButton}};
constexpr WeaponSelection kClowngun{&W::clowngun, {&W::clownButton, &W::mainclownButton}};
constexpr WeaponSelection kSpeedgun{&W::Speedgun, {&W::speedButton}};
constexpr WeaponSelection kWhitegun{&W::Whitegun, {&W::whitegunButton, &W::mainwhitegunButton}};
// With no buttons in its row, this choice hides every button in the table.
constexpr WeaponSelection kChainsaw{&W::Chainsaw, {}};
}  // namespace

void weaponSwitching::describe(TypeBuilder<weaponSwitching>& t) {
    for (const SwitchedField& f : kSwitched) t.field(f.name, f.member);
    t.operation("defaultgun", &W::defaultgun)
        .operation("purplegun", &W::purplegun)
        .operation("redgun", &W::redgun)
        .operation("gassygun", &W::gassygun)
        .operation("Clowngun", &W::Clowngun)
        .operation("speedgun", &W::speedgun)
        .operation("whitegun", &W::whitegun)
        .operation("chainsaw", &W::chainsaw);
}

void weaponSwitching::Start() {
    defaultgun();
}

void weaponSwitching::defaultgun() {
    show(kDefaultgun);
}
void weaponSwitching::purplegun() {
    show(kPurplegun);
}
void weaponSwitching::redgun() {
    show(kRedgun);
}
void weaponSwitching::gassygun() {
    show(kGassygun);
}
void weaponSwitching::Clowngun() {
    show(kClowngun);
}
void weaponSwitching::speedgun() {
    show(kSpeedgun);
}
void weaponSwitching::whitegun() {
    show(kWhitegun);
}
void weaponSwitching::chainsaw() {
    show(kChainsaw);
}

void weaponSwitching::show(const WeaponSelection& selection) {
    for (const SwitchedField& f : kSwitched) {
        // With `kRedgun`, `Redgun` matches the weapon and `fireButton` the first slot, so those
        // two are shown and the other 21 entries are hidden.
        const bool shown = f.member == selection.weapon ||
                           std::find(std::begin(selection.buttons), std::end(selection.buttons), f.member) !=
                               std::end(selection.buttons);
        // Unset references are skipped, so a scene may leave out objects it does not have.
        if (GameObject* o = (this->*f.member).get()) o->SetActive(shown);
    }
}

}  // namespace pb
