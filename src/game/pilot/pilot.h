#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/tags.h"
#include "engine/host/frontend.h"

namespace pb {

struct ComponentTypeInfo;
struct FieldInfo;

// Something solid in the pilot's way, as the rectangle it covers.
struct Obstacle {
    Vec2 low, high;
};

// The built-in player behind `--autoplay`. It looks at the level the way a player looks at the
// screen (where the enemies, power packs and pickups are, its own health and mana bars, which way
// it faces, the coin label and the shop's prices) and answers only with the inputs a player has:
// the stick and the HUD's keys.
//
// Its shots fly where the character faces, left or right, so it fights by lining up on a
// target's row at a safe distance, facing it, and firing; close enemies push it away. With the aim
// setting on auto or twin-stick the guns turn for it (it points the right stick), so it fires at
// whatever is in reach.
class Pilot final : public InputDriver {
public:
    explicit Pilot(uint64_t seed);

    void drive(const World& world, InputState& input) override;

private:
    struct Aim {
        Vec2 point;   // where to stand
        Vec2 target;  // what to shoot at
        bool shoot = false;
        bool atFocus = false;  // the target is the enemy it is fighting
    };

    Aim chooseAim(const World& world, Vec2 me, float healthFraction);
    Vec2 avoidThreats(const World& world, Vec2 me) const;
    Vec2 steerAround(Vec2 me, Vec2 point) const;
    Vec2 escape(Vec2 me) const;
    Vec2 unstick(Vec2 me, Vec2 wanted);
    void switchWeapons(const World& world, Vec2 me, InputState& input);
    void shop(const World& world, InputState& input, bool pressed);
    // Takes what it asks after by name from the world it drives in, once: the world keeps it current.
    void lookUp(const World& world);

    // The objects of each name it looks for: the advert's buttons and overlay, the shops' toggles;
    // and the component types it reads, by their names in the registry.
    struct Named {
        const World* world = nullptr;
        const std::vector<GameObject*>* advertClose = nullptr;
        const std::vector<GameObject*>* advertSkip = nullptr;
        const std::vector<GameObject*>* advertOverlay = nullptr;
        std::array<const std::vector<GameObject*>*, 2> shopToggles{};
        const ComponentTypeInfo* pickups = nullptr;
        const ComponentTypeInfo* manaBar = nullptr;
        const FieldInfo* manaFill = nullptr;
        std::array<const ComponentTypeInfo*, 4> hostileShots{};
    };
    Named named_;
    // The tags it reads every frame, found in the world's table once they are there.
    struct Tags {
        std::optional<TagId> player, packs, gate, bigImp, bossImp;
        std::array<std::optional<TagId>, 4> threats;  // as kMovingHostileTags
    };
    Tags tags_;

    // What it sees this frame, looked at once.
    std::vector<Obstacle> obstacles_;  // walls and bases
    std::vector<GameObject*> threats_;
    std::vector<Vec2> threatPlaces_;  // where each of threats_ stands
    Ref<GameObject> focus_;           // the enemy it is fighting
    Ref<GameObject> shunned_;         // an enemy it could not line up on, left alone for a while
    uint64_t shunUntil_ = 0;
    int unlinedFrames_ = 0;    // how long it has fought its focus without a line on it or getting nearer
    float nearestToSpot_ = 0;  // the nearest it has come to the spot to shoot its focus from
    const GameObject* lastFocus_ = nullptr;
    std::vector<GameObject*> scratch_;  // pickups or bases, while an aim is chosen
    Random random_;
    uint64_t frame_ = 0;
    Vec2 lastPosition_{};
    int stuckFrames_ = 0;
    Vec2 detour_{};
    int detourFrames_ = 0;
    // The guns it fires in turn and the weapon it takes up in a crowd, by their selectors' keys.
    std::vector<std::string> rangedKeys_;
    std::optional<std::string> crowdKey_;
    int weapon_ = 0;
    uint64_t nextSwitch_ = 0;
    enum class Shopping : uint8_t { Idle, Opening, Closing };
    Shopping shopping_ = Shopping::Idle;
    size_t shop_ = 0;  // the shop it is buying in
    uint64_t nextPurchase_ = 0;
};

}  // namespace pb
