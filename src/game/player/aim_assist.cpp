#include "game/player/aim_assist.h"

#include <cmath>
#include <limits>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/shared/hostile_tags.h"
#include "game/shared/player_options.h"

namespace pb {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

void aimAssist::describe(TypeBuilder<aimAssist>& t) {
    t.field("firePoints", &aimAssist::firePoints)
        .field("coneDegrees", &aimAssist::coneDegrees)
        .field("range", &aimAssist::range);
}

void aimAssist::Start() {
    restRotations_.clear();
    for (const Ref<GameObject>& point : firePoints)
        restRotations_.push_back(point.get() ? point.get()->localRotation() : 0.0f);
}

float aimAssist::turnTowardsTarget() const {
    const GameObject& me = gameObject();
    const Vec2 ahead{me.lossyScale().x < 0 ? -1.0f : 1.0f, 0};
    float best = std::numeric_limits<float>::infinity();
    float turn = 0;
    for (std::string_view tag : kHostileTags)
        for (GameObject* enemy : world().tagged(tag)) {
            const Vec2 to = enemy->position() - me.position();
            const float d = to.length();
            if (d > range || d < 1e-3f) continue;
            const float angle =
                std::atan2(ahead.x * to.y - ahead.y * to.x, dot(ahead, to)) * kDegreesPerRadian;
            if (std::abs(angle) > coneDegrees || d >= best) continue;
            best = d;
            turn = angle;
        }
    return turn;
}

void aimAssist::Update() {
    const SettingsStore* store = world().service<SettingsStore>();
    if (options_.changed(player_options::revision(store))) on_ = player_options::aimAssist(store);
    const float turn = on_ ? turnTowardsTarget() : 0.0f;
    for (size_t i = 0; i < firePoints.size() && i < restRotations_.size(); ++i) {
        GameObject* point = firePoints[i].get();
        if (!point) continue;
        point->setLocalRotation(restRotations_[i]);
        if (turn != 0) point->setRotation(point->rotation() + turn);
    }
}

}  // namespace pb
