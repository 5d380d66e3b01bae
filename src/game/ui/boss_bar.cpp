/*
 * Each frame drops dead bosses from a list, adds new ones and picks one of them to fill a slider
 * and a name label. Update runs lookForNewcomers first, and the rest of the frame relies on that
 * pruning: every entry left has a live object. An entry keeps the health the boss had when first
 * seen as the full length of the bar, while the current health is read afresh from the object.
 */
#include "game/ui/boss_bar.h"

#include <algorithm>
#include <limits>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/shared/hostile_tags.h"
#include "game/ui/fight_banner.h"

namespace pb {

namespace {

constexpr std::string_view kFinalBossName = "finalBoss";

// Indexed by the value of Kind, so the rows must stay in the order of that enum: boss imp, gate,
// final boss.
struct KindText {
    const char* name;
    const char* arrival;
};
constexpr KindText kTexts[] = {
    {"Boss Imp", "A boss imp is coming!"},
    {"The Gate", "Break the gate!"},
    {"Imp King", "The Imp King is here!"},
};

}  // namespace

void bossBar::describe(TypeBuilder<bossBar>& t) {
    t.field("panel", &bossBar::panel)
        .field("slider", &bossBar::slider)
        .field("nameTXT", &bossBar::nameTXT)
        .field("banner", &bossBar::banner);
}

// An imp's receiver is looked for before a gate's; an object with neither reads as 0, which shows
// as an empty bar.
int bossBar::healthOf(const GameObject& boss) {
    if (const auto* imp = boss.GetComponent<bossImpDamage>()) return imp->health;
    if (const auto* gate = boss.GetComponent<SpawnPointDamage>()) return gate->health;
    return 0;
}

void bossBar::onAttached() {
    bosses_.reserve(kBossesKept);
}

void bossBar::lookForNewcomers() {
    // An object already marked for destruction goes too, so the bar leaves a dying boss without
    // waiting for its reference to empty.
    std::erase_if(bosses_,
                  [](const Boss& b) { return !b.object.get() || b.object.get()->destroyRequested(); });
    auto known = [this](const GameObject& o) {
        return std::any_of(bosses_.begin(), bosses_.end(),
                           [&](const Boss& b) { return b.object.get() == &o; });
    };
    std::optional<Kind> arrived;
    auto add = [&](GameObject& o, Kind kind) {
        // An inactive boss is passed over without being recorded, so it is announced, and its full
        // health taken, on the first frame it is found active.
        if (known(o) || !o.activeInHierarchy()) return;
        // The floor of 1 keeps the slider's range from being empty: a boss first seen at 0 health
        // gets 0 out of 1.
        bosses_.push_back({Ref<GameObject>(o), kind, std::max(1, healthOf(o))});
        // One line at most is shown per frame, for the highest kind: an imp and a gate arriving
        // together give only "Break the gate!".
        if (!arrived || kind > *arrived) arrived = kind;
    };
    // Looked at every frame, so the live components are walked in place rather than listed.
    for (Component* imp : world().componentsOfType(typeIdOf<bossImpDamage>()))
        add(imp->gameObject(), imp->gameObject().name() == kFinalBossName ? Kind::FinalBoss : Kind::BossImp);
    for (GameObject* gate : world().tagged(kGateTag)) add(*gate, Kind::Gate);
    if (arrived)
        if (fightBanner* line = banner.get()) line->Show(kTexts[int(*arrived)].arrival);
}

void bossBar::Update() {
    lookForNewcomers();
    const GameObject* player = world().FindWithTag("Player");
    const Boss* shown = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Boss& b : bosses_) {
        const GameObject& o = *b.object.get();
        // With no player every distance is 0, so among equals the boss listed first stays chosen.
        const float d = player ? distance(o.position(), player->position()) : 0;
        if (!shown || b.kind > shown->kind || (b.kind == shown->kind && d < nearest)) {
            shown = &b;
            nearest = d;
        }
    }
    if (GameObject* box = panel.get(); box && box->activeSelf() != (shown != nullptr)) box->SetActive(shown);
    if (!shown) return;
    if (Slider* fill = slider.get()) {
        fill->setMaxValue(float(shown->full));
        fill->setValue(float(std::max(0, healthOf(*shown->object.get()))));
    }
    if (Text* text = nameTXT.get()) text->setText(kTexts[int(shown->kind)].name);
}

}  // namespace pb
