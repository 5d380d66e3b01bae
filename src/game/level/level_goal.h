#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;
class World;

// What wins a level, as far as a player is told: the first that holds of a boss to bring down, an
// endless fight, waves to survive, then packs to break.
struct LevelShape {
    bool boss = false;
    bool endless = false;
    size_t waves = 0;  // those played
    size_t packs = 0;
};

// Says, as a level starts, which level it is and what wins it, on its own object's label, then hides
// it after `seconds` of game time: a player dropped into a fight knows at once what to do.
class levelGoal final : public Behaviour {
public:
    float seconds = 2;

    void Start() override;
    void Update() override;

    // "Level 3\nBreak the 5 packs" for the running level.
    static std::string goalText(const World& world);
    // "Break the 5 packs", "Survive 6 waves", "Bring down the boss", "Survive as long as you can".
    static std::string goalLine(const LevelShape& shape);
    static LevelShape shapeOf(const World& world);

    static void describe(TypeBuilder<levelGoal>& t);

private:
    double shownUntil_ = 0;
};

}  // namespace pb
