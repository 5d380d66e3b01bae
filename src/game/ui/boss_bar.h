#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Slider;
class Text;
class fightBanner;

// The bar at the top of the screen while a boss lives (a boss imp, the final boss, the gate): its
// name and what is left of its health. Each boss that comes into the level is announced on the
// banner. With several, the final boss comes first, then the gate, then the boss imp nearest the
// player.
class bossBar final : public Behaviour {
public:
    Ref<GameObject> panel;  // shown while a boss lives
    Ref<Slider> slider;
    Ref<Text> nameTXT;
    Ref<fightBanner> banner;

    void Update() override;

    static void describe(TypeBuilder<bossBar>& t);

protected:
    void onAttached() override;

private:
    enum class Kind { BossImp, Gate, FinalBoss };  // in the order the bar prefers them
    struct Boss {
        Ref<GameObject> object;
        Kind kind = Kind::BossImp;
        int full = 1;  // its health when first seen
    };
    void lookForNewcomers();
    static int healthOf(const GameObject& boss);

    // Room for the bosses and gates of a level, kept from the start so that one arriving mid-fight
    // does not reach the heap.
    static constexpr size_t kBossesKept = 16;
    std::vector<Boss> bosses_;
};

}  // namespace pb
