#pragma once

namespace pb {

class Behaviour;

// What a player sees of a hit on an enemy: its sprite washes white for a moment and, with the
// damage-numbers option on, the damage rises off it. Both are drawn only: nothing in play reads them.
void showHit(const Behaviour& receiver, int damage);

}  // namespace pb
