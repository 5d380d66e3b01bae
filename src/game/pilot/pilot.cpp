#include "game/pilot/pilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/economy/button_info.h"
#include "game/economy/button_info2.h"
#include "game/economy/mega_button_info.h"
#include "game/economy/mega_shop_manager.h"
#include "game/economy/shop_labels.h"
#include "game/economy/shop_manager.h"
#include "game/player/aim_target.h"
#include "game/player/bar.h"
#include "game/shared/gun_table.h"
#include "game/shared/hostile_tags.h"
#include "game/shared/player_options.h"

namespace pb {

namespace {

constexpr std::array<std::string_view, 4> kHostileShots{"enemybullet", "enemySpeedBullet", "alienBullet",
                                                        "robotbullet"};

constexpr float kStandOff = 6.0f;      // how far from a target it likes to shoot from
constexpr float kRowTolerance = 0.5f;  // how far off a target's row a shot still meets it
constexpr float kKeepFocus = 1.5f;     // how much nearer another enemy must be to draw it away
constexpr float kShotRange = 11.0f;
constexpr float kShotWatch = 4.5f;      // how far off it watches a shot coming
constexpr float kShotClearance = 0.9f;  // how far off a shot's line it wants to be
constexpr float kPersonalSpace = 2.4f;  // threats closer than this push it away
constexpr float kBackOff = 0.4f;        // the share of the push that goes along the row
constexpr float kPointBlank = 1.5f;
constexpr float kFleeDistance = 2.0f;  // nearer than this it runs before it fights
constexpr float kCloseThreat = 4.5f;   // nearer than this, an enemy comes before the bases
constexpr float kWallMargin = 1.2f;    // how close it lets walls and bases come
constexpr float kHealBelow = 0.6f;     // health fraction under which it goes for a pickup
constexpr float kCrowdReach = 5.0f;    // enemies this near count towards a crowd
constexpr int kFramesPerShot = 6;
constexpr int kFramesPerSpecial = 40;
constexpr float kSpecialAbove = 0.35f;  // the mana bar's fill it keeps in reserve
constexpr uint64_t kFramesPerWeapon = 60 * 15;
constexpr uint64_t kFramesBetweenPurchases = 60 * 3;
// An enemy that keeps its distance along a wall can hold it off its row for good; after this long
// without a line on it and without coming nearer the spot to shoot it from, it fights the others
// and comes back to that one later.
constexpr int kFramesBeforeGivingUp = 60 * 5;
constexpr uint64_t kFramesShunned = 60 * 10;
constexpr float kProgress = 0.5f;  // how much nearer its spot counts as getting there

// The active objects carrying `tag`, whose id is looked up in the world's table until it is there.
std::span<GameObject* const> tagged(const World& world, std::optional<TagId>& id, std::string_view tag) {
    if (!id) id = world.tags().find(tag);
    return id ? world.tagged(*id) : std::span<GameObject* const>{};
}

// Appends `found` (the active objects carrying a tag) to `out`.
void append(std::span<GameObject* const> found, std::vector<GameObject*>& out) {
    out.insert(out.end(), found.begin(), found.end());
}

// Every active object carrying the component `info` describes, read through the registry so the
// pilot needs nothing of the component but that it is there.
template <class Visit>
void forEachCarrier(const World& world, const ComponentTypeInfo* info, Visit&& visit) {
    if (!info) return;
    for (Component* c : world.componentsOfType(info->id))
        if (c->gameObject().activeInHierarchy()) visit(c->gameObject());
}

// The HUD's mana fill, as the player sees it, from the mana bar's image field; 0 without one.
float manaShown(const World& world, const ComponentTypeInfo* info, const FieldInfo* field) {
    if (!info || !field) return 0;
    for (Component* c : world.componentsOfType(info->id)) {
        FieldValue v = field->get(*c);
        if (auto* image = std::get_if<Component*>(&v.value); image && *image)
            return static_cast<Image*>(*image)->fillAmount();
    }
    return 0;
}

// What a player sees as solid: walls and the bases, everything with a static body and a solid
// shape, as rectangles (walls stand at right angles).
void solidObstacles(const World& world, std::vector<Obstacle>& out) {
    out.clear();
    for (Component* component : world.componentsOfType(typeIdOf<Collider2D>())) {
        const auto* c = static_cast<const Collider2D*>(component);
        const GameObject& o = c->gameObject();
        if (c->isTrigger || !o.activeInHierarchy()) continue;
        const Rigidbody2D* body = o.GetComponent<Rigidbody2D>();
        if (!body || body->bodyType != BodyType::Static) continue;
        Vec2 scale = o.lossyScale();
        Vec2 half = c->shape == ColliderShape::Circle
                        ? Vec2{c->radius, c->radius} * std::max(std::abs(scale.x), std::abs(scale.y))
                        : Vec2{c->size.x * std::abs(scale.x), c->size.y * std::abs(scale.y)} / 2;
        float turn = std::fmod(std::abs(o.rotation()), 180.0f);
        if (turn > 45 && turn < 135) std::swap(half.x, half.y);
        Vec2 centre = o.position() + c->offset;
        out.push_back({centre - half, centre + half});
    }
}

// The first solid thing a shot along the row from `from` towards `to` would hit before it, if any.
const Obstacle* blockingRow(const std::vector<Obstacle>& obstacles, Vec2 from, Vec2 to) {
    const float left = std::min(from.x, to.x), right = std::max(from.x, to.x);
    for (const Obstacle& box : obstacles) {
        // The target's own body (a base) is what the shot is for; an enemy pressed against a wall
        // stands outside it, and the wall takes the shots.
        const bool holdsTarget =
            box.low.x <= to.x && to.x <= box.high.x && box.low.y <= to.y && to.y <= box.high.y;
        if (!holdsTarget && box.low.y - 0.3f <= from.y && from.y <= box.high.y + 0.3f && box.low.x < right &&
            box.high.x > left)
            return &box;
    }
    return nullptr;
}

Vec2 closestPoint(const Obstacle& box, Vec2 p) {
    return {std::clamp(p.x, box.low.x, box.high.x), std::clamp(p.y, box.low.y, box.high.y)};
}

float clearance(const std::vector<Obstacle>& obstacles, Vec2 p) {
    float best = std::numeric_limits<float>::infinity();
    for (const Obstacle& box : obstacles) best = std::min(best, distance(p, closestPoint(box, p)));
    return best;
}

Obstacle grown(const Obstacle& box, float by) {
    return {box.low - Vec2{by, by}, box.high + Vec2{by, by}};
}

// Where along the way from `from` to `to` (0 to 1) it first enters the box; above 1 when it does not.
float entryAlong(const Obstacle& box, Vec2 from, Vec2 to) {
    float enter = 0, leave = 1;
    const Vec2 way = to - from;
    for (int axis = 0; axis < 2; ++axis) {
        const float start = axis == 0 ? from.x : from.y, step = axis == 0 ? way.x : way.y;
        const float low = axis == 0 ? box.low.x : box.low.y, high = axis == 0 ? box.high.x : box.high.y;
        if (std::abs(step) < 1e-6f) {
            if (start < low || start > high) return 2;
            continue;
        }
        float a = (low - start) / step, b = (high - start) / step;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return 2;
    }
    return enter;
}

struct Nearest {
    Vec2 at{};
    float distance = std::numeric_limits<float>::infinity();
    GameObject* object = nullptr;
};

Nearest nearestOf(const std::vector<GameObject*>& objects, Vec2 me, const GameObject* skip = nullptr) {
    Nearest best;
    for (GameObject* o : objects)
        if (float d = distance(o->position(), me); o != skip && d < best.distance)
            best = {o->position(), d, o};
    return best;
}

}  // namespace

Pilot::Pilot(uint64_t seed)
    : random_(seed ^ 0x9e3779b97f4a7c15ULL),
      rangedKeys_(gunTable().pilotKeys()),
      crowdKey_(gunTable().crowdKey()) {}

Pilot::Aim Pilot::chooseAim(const World& world, Vec2 me, float healthFraction) {
    if (healthFraction < kHealBelow) {
        std::vector<GameObject*>& pickups = scratch_;
        pickups.clear();
        forEachCarrier(world, named_.pickups, [&](GameObject& o) { pickups.push_back(&o); });
        if (!pickups.empty()) {
            Vec2 pickup = nearestOf(pickups, me).at;
            return {pickup, pickup, false};
        }
    }
    // The bases, and the gate of the last level, which feeds it as the bases feed the others.
    std::vector<GameObject*>& packs = scratch_;
    packs.clear();
    append(tagged(world, tags_.packs, kPowerPacksTag), packs);
    append(tagged(world, tags_.gate, kGateTag), packs);
    if (threats_.empty() && packs.empty()) return {me, me, false};
    const GameObject* shunned = frame_ < shunUntil_ && threats_.size() > 1 ? shunned_.get() : nullptr;
    Nearest threat = nearestOf(threats_, me, shunned);
    // It keeps to the enemy it is fighting until another comes clearly nearer: two at much the same
    // distance would otherwise take turns, and it would line up on neither.
    if (GameObject* held = focus_.get(); held && held != threat.object && held != shunned &&
                                         std::find(threats_.begin(), threats_.end(), held) != threats_.end())
        if (float d = distance(held->position(), me); d < threat.distance + kKeepFocus)
            threat = {held->position(), d, held};
    focus_.reset(threat.object);
    // The bases feed the level, so they come first, unless an enemy is already close.
    bool fightThreat = !threats_.empty() && (packs.empty() || threat.distance < kCloseThreat);
    Vec2 target = fightThreat ? threat.at : nearestOf(packs, me).at;
    // Its own side of the target when there is room to stand there and a clear shot from there, the
    // far side otherwise (the way round is steered later), and closer in when a wall leaves no room
    // at the full distance. The spot is judged on the target's row, where it will shoot from: judged
    // on its own row, a pillar beside it would send it off and back every few frames.
    float side = target.x >= me.x ? 1.0f : -1.0f;
    for (float reach : {kStandOff, kStandOff * 0.6f, kStandOff * 0.4f, kStandOff * 1.4f})
        for (float s : {side, -side}) {
            Vec2 spot{target.x - s * reach, target.y};
            if (clearance(obstacles_, spot) > kWallMargin && !blockingRow(obstacles_, spot, target))
                return {spot, target, true, fightThreat};
        }
    // Between two pillars on the target's row, it squeezes in closer, as near the pillars as it fits.
    for (float reach : {kStandOff * 0.45f, kStandOff * 0.35f})
        for (float s : {side, -side}) {
            Vec2 spot{target.x - s * reach, target.y};
            if (clearance(obstacles_, spot) > kWallMargin / 2 && !blockingRow(obstacles_, spot, target))
                return {spot, target, true, fightThreat};
        }
    // No clear spot on the row at all: it steps off its own row past the pillar's nearer edge and
    // tries again from there.
    if (const Obstacle* pillar = blockingRow(obstacles_, me, target)) {
        const float above = pillar->high.y + kWallMargin + 0.3f, below = pillar->low.y - kWallMargin - 0.3f;
        return {{me.x, std::abs(above - me.y) < std::abs(me.y - below) ? above : below},
                target,
                false,
                fightThreat};
    }
    return {{target.x - side * kStandOff * 0.6f, target.y}, target, true, fightThreat};
}

Vec2 Pilot::avoidThreats(const World& world, Vec2 me) const {
    Vec2 push{};
    // Shots coming its way: it steps off their line.
    for (const ComponentTypeInfo* kind : named_.hostileShots)
        forEachCarrier(world, kind, [&](GameObject& shot) {
            const Rigidbody2D* body = shot.GetComponent<Rigidbody2D>();
            if (!body) return;
            Vec2 v = body->velocity();
            Vec2 towardMe = me - shot.position();
            float speed = v.length();
            if (speed < 0.1f || towardMe.length() > kShotWatch || dot(v, towardMe) <= 0) return;
            Vec2 along = v / speed;
            Vec2 offLine = towardMe - along * dot(along, towardMe);
            float miss = offLine.length();
            if (miss > kShotClearance) return;
            Vec2 side = miss > 1e-3f ? offLine / miss : Vec2{-along.y, along.x};
            push += side * (2.0f * (kShotClearance - miss) / kShotClearance + 0.5f);
        });
    for (const Obstacle& box : obstacles_) {
        Vec2 away = me - closestPoint(box, me);
        float d = away.length();
        if (d < kWallMargin && d > 1e-4f) push += away / d * ((kWallMargin - d) / kWallMargin * 3.0f);
    }
    for (const Vec2 threat : threatPlaces_) {
        Vec2 away = me - threat;
        float d = away.length();
        if (d < kPersonalSpace && d > 1e-4f) {
            // Mostly sideways: backing straight off would turn it away from what it shoots at.
            Vec2 dodge = away / d * ((kPersonalSpace - d) / kPersonalSpace * 2.5f);
            push += {dodge.x * kBackOff, dodge.y};
        }
    }
    return push;
}

// A wall or base across the straight way to `point`: it heads for the corner of it that makes the
// shorter way round, seen from where it stands, instead of pressing into it.
Vec2 Pilot::steerAround(Vec2 me, Vec2 point) const {
    constexpr float kBody = 0.55f;  // its own half width, and a little air
    const Obstacle* first = nullptr;
    float firstAlong = 1;
    for (const Obstacle& box : obstacles_) {
        const Obstacle wide = grown(box, kBody);
        if (me.x > wide.low.x && me.x < wide.high.x && me.y > wide.low.y && me.y < wide.high.y) continue;
        if (float along = entryAlong(wide, me, point); along < firstAlong) {
            firstAlong = along;
            first = &box;
        }
    }
    if (!first) return point;
    const Obstacle wide = grown(*first, kBody), round = grown(*first, kBody + 0.35f);
    Vec2 best = point;
    float shortest = std::numeric_limits<float>::infinity();
    for (Vec2 corner :
         {round.low, round.high, Vec2{round.low.x, round.high.y}, Vec2{round.high.x, round.low.y}}) {
        if (entryAlong(wide, me, corner) <= 1) continue;  // hidden behind the obstacle itself
        if (distance(me, corner) < 0.5f) continue;        // reached: the next corner leads on
        float way = distance(me, corner) + distance(corner, point);
        // A corner from which the way on still crosses the obstacle is the long way round.
        if (entryAlong(wide, corner, point) <= 1)
            way += (wide.high.x - wide.low.x) + (wide.high.y - wide.low.y);
        if (way < shortest) {
            shortest = way;
            best = corner;
        }
    }
    return best;
}

// Where to run when enemies are on top of it: the way, of sixteen, that leaves the least danger
// around it a step later and does not run into a wall or a corner.
Vec2 Pilot::escape(Vec2 me) const {
    constexpr float kStep = 1.6f;
    Vec2 best{};
    float safest = std::numeric_limits<float>::infinity();
    static const std::array<Vec2, 16> kWays = [] {
        std::array<Vec2, 16> ways;
        for (size_t i = 0; i < ways.size(); ++i) {
            const float angle = float(i) * 3.14159265f / 8;
            ways[i] = {std::cos(angle), std::sin(angle)};
        }
        return ways;
    }();
    for (const Vec2 way : kWays) {
        const Vec2 ahead = me + way * kStep;
        float danger = 0;
        for (const Vec2 threat : threatPlaces_) {
            const float d = std::max(distance(ahead, threat), 0.4f);
            if (d < 7) danger += 1 / (d * d);
        }
        const float room = clearance(obstacles_, ahead);
        if (room < kWallMargin) danger += (kWallMargin - room) * 2;
        for (const Obstacle& box : obstacles_)
            if (entryAlong(box, me, ahead) <= 1) danger += 10;
        if (danger < safest) {
            safest = danger;
            best = way;
        }
    }
    return best;
}

// Walls and packs block the straight way now and then; when it has wanted to move but has not
// moved for a while, it goes sideways for a moment.
Vec2 Pilot::unstick(Vec2 me, Vec2 wanted) {
    if (detourFrames_ > 0) {
        --detourFrames_;
        return detour_;
    }
    bool trying = wanted.length() > 0.2f;
    stuckFrames_ = trying && distance(me, lastPosition_) < 0.01f ? stuckFrames_ + 1 : 0;
    lastPosition_ = me;
    if (stuckFrames_ < 20) return wanted;
    stuckFrames_ = 0;
    float turn = random_.Range(0, 2) == 0 ? 1.0f : -1.0f;
    detour_ = Vec2{-wanted.y * turn, wanted.x * turn}.normalized();
    detourFrames_ = 45;
    return detour_;
}

namespace {

// A gun's selector answers its key only while the gun is owned: a locked selector hands its key to
// the lock over it, which opens the shop instead.
bool selectorAnswers(const World& world, std::string_view key) {
    for (Component* c : world.componentsOfType(typeIdOf<Button>())) {
        const auto* b = static_cast<const Button*>(c);
        if (b->gameObject().activeInHierarchy() && b->key == key &&
            !b->gameObject().GetComponent<megaButtonInfo>())
            return true;
    }
    return false;
}

}  // namespace

void Pilot::switchWeapons(const World& world, Vec2 me, InputState& input) {
    int crowd = 0;
    for (const Vec2 threat : threatPlaces_) crowd += distance(threat, me) < 1.6f;
    if (crowd >= 3 && frame_ >= nextSwitch_ && crowdKey_ && selectorAnswers(world, *crowdKey_)) {
        input.pressKey(*crowdKey_);
        nextSwitch_ = frame_ + 120;
        return;
    }
    if (frame_ < nextSwitch_ || rangedKeys_.empty()) return;
    // The next gun it owns; its first gun, the free one, always is.
    do weapon_ = (weapon_ + 1) % int(rangedKeys_.size());
    while (weapon_ != 0 && !selectorAnswers(world, rangedKeys_[size_t(weapon_)]));
    input.pressKey(rangedKeys_[size_t(weapon_)]);
    nextSwitch_ = frame_ + kFramesPerWeapon;
}

namespace {

struct ShopOffer {
    const Button* button = nullptr;
    int price = 0;
};

void consider(ShopOffer& best, const Button* button, std::optional<int> price) {
    if (!button || button->key.empty() || !price || *price <= 0 || float(*price) > shopManager::coins) return;
    if (*price > best.price) best = {button, *price};
}

// The dearest ally the coin label says it can pay for, among the shop's buttons, shown or not: a
// player remembers the prices while the shop is closed.
ShopOffer bestAlly(const World& world) {
    ShopOffer best;
    for (Component* c : world.componentsOfType(typeIdOf<ButtonInfo>())) {
        auto* info = static_cast<ButtonInfo*>(c);
        GameObject* shopObject = info->ShopManager.get();
        const shopManager* shop = shopObject ? shopObject->GetComponent<shopManager>() : nullptr;
        if (shop) consider(best, info->gameObject().GetComponent<Button>(), shop->priceOf(info->ItemID));
    }
    return best;
}

// The dearest gun it can pay for among the in-level shop's gun buttons whose label does not
// already say it is owned.
ShopOffer bestGun(const World& world) {
    ShopOffer best;
    for (Component* c : world.componentsOfType(typeIdOf<megaButtonInfo>())) {
        auto* info = static_cast<megaButtonInfo*>(c);
        if (!info->gameObject().GetComponent<ButtonInfo2>()) continue;  // a lock, not a gun button
        const Text* label = info->PriceTXT.get();
        if (label && label->text == kOwnedText) continue;
        GameObject* shopObject = info->ShopManager.get();
        const megaShopManager* shop = shopObject ? shopObject->GetComponent<megaShopManager>() : nullptr;
        if (shop) consider(best, info->gameObject().GetComponent<Button>(), shop->priceOf(info->ItemID));
    }
    return best;
}

template <class Info>
bool anyShown(const World& world) {
    for (Component* info : world.componentsOfType(typeIdOf<Info>()))
        if (info->gameObject().activeInHierarchy()) return true;
    return false;
}

// Each shop the pilot uses: the HUD button that opens and closes its panel, what it would buy, and
// whether its panel is open (any of its buttons shown).
struct Shop {
    const char* toggle;
    ShopOffer (*best)(const World&);
    bool (*open)(const World&);
};
constexpr std::array<Shop, 2> kShops{
    {{"gunsButton", bestGun, anyShown<ButtonInfo2>}, {"alliesButton", bestAlly, anyShown<ButtonInfo>}}};

const Button* shopToggle(const std::vector<GameObject*>& named) {
    GameObject* toggle = World::FindIn(named);
    const Button* button = toggle ? toggle->GetComponent<Button>() : nullptr;
    return button && !button->key.empty() ? button : nullptr;
}

}  // namespace

// With coins for a gun it opens the gun shop and buys the dearest it can pay for: a gun is for good.
// Otherwise, when the fight presses it (hurt, crowded or facing a boss), it does the same in the
// ally shop; an ally lasts one fight, so the coins are kept for guns until then. Each step takes a
// frame, as a player's taps would: open, buy, close.
void Pilot::shop(const World& world, InputState& input, bool pressed) {
    switch (shopping_) {
        case Shopping::Idle: {
            if (frame_ < nextPurchase_) return;
            for (size_t i = 0; i < kShops.size(); ++i) {
                const Button* toggle = shopToggle(*named_.shopToggles[i]);
                bool wanted = kShops[i].best(world).button && (i == 0 || pressed);
                if (!toggle || !wanted) continue;
                input.pressKey(toggle->key);
                shop_ = i;
                shopping_ = Shopping::Opening;
                return;
            }
            return;
        }
        case Shopping::Opening: {
            ShopOffer offer = kShops[shop_].best(world);
            if (offer.button && offer.button->gameObject().activeInHierarchy())
                input.pressKey(offer.button->key);
            shopping_ = Shopping::Closing;
            return;
        }
        case Shopping::Closing:
            if (const Button* toggle = shopToggle(*named_.shopToggles[shop_]);
                toggle && kShops[shop_].open(world))
                input.pressKey(toggle->key);
            shopping_ = Shopping::Idle;
            nextPurchase_ = frame_ + kFramesBetweenPurchases;
            return;
    }
}

void Pilot::lookUp(const World& world) {
    if (named_.world == &world) return;
    static_assert(kHostileShots.size() == std::tuple_size_v<decltype(named_.hostileShots)>);
    static_assert(kMovingHostileTags.size() == std::tuple_size_v<decltype(tags_.threats)>);
    const TypeRegistry& types = TypeRegistry::instance();
    named_ = {&world, &world.named("advertClose"), &world.named("advertSkip"), &world.named("advertOverlay")};
    for (size_t i = 0; i < kShops.size(); ++i) named_.shopToggles[i] = &world.named(kShops[i].toggle);
    named_.pickups = types.find("powerUp");
    named_.manaBar = types.find("manaBar");
    named_.manaFill = named_.manaBar ? named_.manaBar->findField("manabar") : nullptr;
    for (size_t i = 0; i < kHostileShots.size(); ++i) named_.hostileShots[i] = types.find(kHostileShots[i]);
    tags_ = {};
}

void Pilot::drive(const World& world, InputState& input) {
    ++frame_;
    lookUp(world);
    // An advert between levels covers the game: it closes it when it may, or skips it, as a player
    // in a hurry does, and waits until then.
    if (World::FindIn(*named_.advertClose)) {
        input.pressKey("X");
        return;
    }
    if (World::FindIn(*named_.advertSkip)) {
        input.pressKey("S");
        return;
    }
    if (World::FindIn(*named_.advertOverlay)) return;
    std::span<GameObject* const> players = tagged(world, tags_.player, "Player");
    GameObject* player = players.empty() ? nullptr : players.front();
    if (!player) {
        input.setGamepadAxis(PadAxis::LeftX, 0);
        input.setGamepadAxis(PadAxis::LeftY, 0);
        return;
    }
    Vec2 me = player->position();
    solidObstacles(world, obstacles_);
    threats_.clear();
    for (size_t i = 0; i < kMovingHostileTags.size(); ++i)
        append(tagged(world, tags_.threats[i], kMovingHostileTags[i]), threats_);
    threatPlaces_.clear();
    for (const GameObject* threat : threats_) threatPlaces_.push_back(threat->position());
    float health = 1;
    if (auto* b = player->GetComponent<bar>(); b && b->maxHealth > 0)
        health = float(b->currentHealth) / float(b->maxHealth);

    Aim aim = chooseAim(world, me, health);
    Nearest closest = nearestOf(threats_, me);
    Vec2 wanted;
    if (closest.distance < kFleeDistance) {
        // Too close to fight: melee strikes land each time it comes back into reach, so it gets
        // clear first; it outruns everything that walks.
        wanted = escape(me);
    } else {
        const Vec2 waypoint = steerAround(me, aim.point);
        Vec2 toPoint = waypoint - me;
        // Inside its shooting distance it does not back off along the row, which would turn it
        // away from what it shoots at; it only lines up, and lets close enemies push it aside.
        // Right on top of a target there is no line to shoot along, so there it steps aside.
        float across = std::abs(aim.target.x - me.x);
        const bool spotOnMySide = (aim.point.x - aim.target.x) * (me.x - aim.target.x) > 0;
        // Held off its row by a wall, it walks to the spot instead.
        const bool wallFree = clearance(obstacles_, me) > kWallMargin;
        if (aim.shoot && spotOnMySide && wallFree && across < kStandOff && across > kPointBlank &&
            waypoint == aim.point)
            toPoint.x = 0;
        float gap = toPoint.length();
        wanted = gap > 1 ? toPoint / gap : toPoint;
        if (gap < 0.25f) wanted = {};
    }
    wanted += avoidThreats(world, me);
    if (wanted.length() > 1) wanted = wanted.normalized();
    wanted = unstick(me, wanted);

    float side = aim.target.x >= me.x ? 1.0f : -1.0f;
    bool facingRight = player->localScale().x >= 0;
    bool facingTarget = facingRight == (side > 0);
    // Standing in place facing away: a small push towards the target turns it round.
    if (aim.shoot && !facingTarget && std::abs(wanted.x) < 0.3f) wanted.x = side * 0.4f;
    input.setGamepadAxis(PadAxis::LeftX, wanted.x);
    input.setGamepadAxis(PadAxis::LeftY, wanted.y);

    switchWeapons(world, me, input);
    int near = 0;
    for (const Vec2 threat : threatPlaces_) near += distance(threat, me) < kCrowdReach;
    const bool boss = !tagged(world, tags_.bigImp, kBigImpTag).empty() ||
                      !tagged(world, tags_.bossImp, kBossImpTag).empty();
    shop(world, input, health < kHealBelow || near >= 3 || boss);
    bool lined = aim.shoot && facingTarget && std::abs(aim.target.y - me.y) < kRowTolerance &&
                 std::abs(aim.target.x - me.x) < kShotRange && !blockingRow(obstacles_, me, aim.target);
    // On its way to its spot it is still getting somewhere; held off it, it is not.
    if (!aim.atFocus || lined || focus_.get() != lastFocus_) {
        unlinedFrames_ = 0;
        nearestToSpot_ = std::numeric_limits<float>::infinity();
    } else if (const float d = distance(me, aim.point); d < nearestToSpot_ - kProgress) {
        unlinedFrames_ = 0;
        nearestToSpot_ = d;
    } else {
        ++unlinedFrames_;
    }
    lastFocus_ = focus_.get();
    if (unlinedFrames_ > kFramesBeforeGivingUp) {
        shunned_ = focus_;
        shunUntil_ = frame_ + kFramesShunned;
        unlinedFrames_ = 0;
        // It backs off along the row first, and comes at the next one, or at this one when it is
        // the last, afresh from there.
        detour_ = {-side, 0};
        detourFrames_ = 60;
    }
    // Not lined up on its target, it still fires at any enemy that stands in its line of fire: in a
    // crowd of gunners it would otherwise walk from one row to the next and never shoot.
    for (size_t i = 0; !lined && i < threats_.size(); ++i) {
        const Vec2 other = threatPlaces_[i];
        lined = (other.x >= me.x) == facingRight && std::abs(other.y - me.y) < kRowTolerance &&
                std::abs(other.x - me.x) < kShotRange && !blockingRow(obstacles_, me, other);
    }
    // With the guns turning to their aim, a target anywhere in reach is in the line of fire; a
    // twin-stick player points the right stick at it.
    const player_options::AimMode mode = player_options::aimMode(world.service<SettingsStore>());
    if (mode == player_options::AimMode::Auto || mode == player_options::AimMode::TwinStick) {
        const std::optional<AimTarget> target =
            nearestTarget(world, {me, kAutoAimReach, std::nullopt, {1, 0}});
        const std::optional<Vec2> towards = target ? std::optional(target->direction) : std::nullopt;
        if (mode == player_options::AimMode::TwinStick) {
            input.setGamepadAxis(PadAxis::RightX, towards ? towards->x : 0);
            input.setGamepadAxis(PadAxis::RightY, towards ? towards->y : 0);
        }
        lined = towards.has_value();
    }
    if (!lined) return;
    if (frame_ % kFramesPerShot == 0) input.pressKey("J");
    if (frame_ % kFramesPerSpecial == 0 && manaShown(world, named_.manaBar, named_.manaFill) > kSpecialAbove)
        input.pressKey("K");
}

}  // namespace pb
