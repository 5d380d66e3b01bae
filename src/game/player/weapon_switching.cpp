#include "game/player/weapon_switching.h"

#include <functional>

#include "engine/core/registry.h"
#include "game/shared/gun_table.h"

namespace pb {

namespace {

size_t buttonCount() {
    size_t count = 0;
    for (const GunRow& row : gunTable().rows()) count += row.buttons.size();
    return count;
}

// Where the buttons of `row` start among all the table's buttons.
size_t firstButtonOf(size_t row) {
    size_t first = 0;
    for (size_t r = 0; r < row; ++r) first += gunTable().rows()[r].buttons.size();
    return first;
}

// The level starts on the first weapon of the table that a selector chooses and no shop sells.
size_t defaultRow() {
    const auto& rows = gunTable().rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].sold() && !rows[r].select.empty()) return r;
    return 0;
}

}  // namespace

weaponSwitching::weaponSwitching() : weapons(gunTable().rows().size()), buttons(buttonCount()) {}

void weaponSwitching::describe(TypeBuilder<weaponSwitching>& t) {
    const auto& rows = gunTable().rows();
    for (size_t r = 0; r < rows.size(); ++r) t.field(rows[r].weapon, &weaponSwitching::weapons, r);
    for (size_t r = 0, b = 0; r < rows.size(); ++r)
        for (const std::string& button : rows[r].buttons) t.field(button, &weaponSwitching::buttons, b++);
    for (size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].select.empty())
            t.operation(rows[r].select,
                        std::function<void(weaponSwitching&)>([r](weaponSwitching& w) { w.select(r); }));
}

void weaponSwitching::Start() {
    select(defaultRow());
}

// Weapons first, then buttons, each in the table's order.
void weaponSwitching::select(size_t row) {
    for (size_t r = 0; r < weapons.size(); ++r)
        if (GameObject* o = weapons[r].get()) o->SetActive(r == row);
    const size_t first = firstButtonOf(row);
    const size_t last = first + (row < gunTable().rows().size() ? gunTable().rows()[row].buttons.size() : 0);
    for (size_t b = 0; b < buttons.size(); ++b)
        if (GameObject* o = buttons[b].get()) o->SetActive(b >= first && b < last);
}

}  // namespace pb
