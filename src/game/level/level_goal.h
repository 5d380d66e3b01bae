#pragma once

#include <string>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;
class World;

// Says, as a level starts, which level it is and what wins it, on its own object's label, then hides
// it after `seconds` of game time: a player dropped into a fight knows at once what to do.
class levelGoal final : public Behaviour {
public:
    float seconds = 2;

    void Start() override;
    void Update() override;

    // "Level 3\nBreak the 5 packs" for the running level: the boss when the level has one to
    // end it, else the waves when they decide the win, else the packs.
    static std::string goalText(const World& world);

    static void describe(TypeBuilder<levelGoal>& t);

private:
    double shownUntil_ = 0;
};

}  // namespace pb
