/*
 * Plays one seed's levels headless, first with the pilot and then with nobody at the controls, and
 * returns what happened in each. Session::play loads a level and runs fixed frames until ending()
 * reads a win or a loss from the world or the time limit passes. The pilot keeps one session for
 * all its levels, so what it gains carries over, while each idle level gets a fresh session and
 * reset game statics. A session is closed with finish(), after which it must not play again.
 */
#include "app/balance/balance_trial.h"

#include <algorithm>
#include <set>

#include "app/options.h"
#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/physics/collision_layers.h"
#include "game/economy/game_services.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "game/level/endless_arena.h"
#include "game/level/level_manager.h"
#include "game/level/monster_spawners.h"
#include "game/level/wave_sawner.h"
#include "game/pilot/pilot.h"
#include "game/player/bar.h"

namespace pb {

namespace {

// Counts the first try too, so a level is replayed at most twice.
constexpr int kTries = 3;

enum class Ending { None, Won, Lost };

template <class Winner>
bool panelShown(const World& world) {
    // A win is recognised by its panel being visible, parents included. The template serves the
    // two component types that own such a panel.
    for (Winner* w : world.FindObjectsOfType<Winner>())
        if (GameObject* panel = w->levelwonpanel.get(); panel && panel->activeInHierarchy()) return true;
    return false;
}

const bar* playerBar(const World& world) {
    GameObject* player = world.FindWithTag("Player");
    return player ? player->GetComponent<bar>() : nullptr;
}

// The win is tested first, so a frame that shows a win and an empty health bar counts as won. A
// world without a player, or whose player has no bar, counts as lost.
Ending ending(const World& world) {
    if (panelShown<levelManager>(world) || panelShown<waveSawner>(world)) return Ending::Won;
    const bar* health = playerBar(world);
    if (!health || health->currentHealth <= 0) return Ending::Lost;
    GameObject* lost = health->levellostpanel.get();
    return lost && lost->activeInHierarchy() ? Ending::Lost : Ending::None;
}

std::string kindOf(const World& world) {
    // The order decides for a scene that holds several of these: one with both an endlessArena and
    // a waveSawner is an arena. The table's summary compares with the word "arena" to leave such
    // levels out of the campaign's coins.
    if (!world.FindObjectsOfType<endlessArena>().empty()) return "arena";
    if (!world.FindObjectsOfType<waveSawner>().empty()) return "wave";
    if (!world.FindObjectsOfType<BossImpSpawner>().empty() ||
        !world.FindObjectsOfType<FinalBossimpSpawner>().empty())
        return "boss";
    return "power-pack";
}

float healthShare(const World& world) {
    const bar* health = playerBar(world);
    // Guards the division below. 75 of 100 gives 0.75, and the clamp keeps the share between 0 and
    // 1.
    if (!health || health->maxHealth <= 0) return 0;
    return std::clamp(float(health->currentHealth) / float(health->maxHealth), 0.0f, 1.0f);
}

struct Session {
    Session(const TrialSetup& setup, const std::filesystem::path& data)
        : host({setup.content, setup.seed, data}, std::make_unique<HeadlessAudio>("")) {
        if (!host.ok()) return;
        services.emplace(installGameServices(host));
        allyLayer = host.content().layers().find("Ally");
    }

    // Plays the level from its first frame until it is won or lost, or the time runs out.
    LevelOutcome play(int buildIndex, InputDriver* driver, double limit) {
        LevelOutcome out;
        out.buildIndex = buildIndex;
        if (!host.ok() || !host.scenes().loadFirst(buildIndex).empty()) return out;
        out.scene = host.scenes().activeScene();
        Frontend frontend(host);
        frontend.driver = driver;
        World& world = host.world();
        const double start = world.time().time;
        // The coin count is static and outlasts the level, so earnings are measured from its value
        // at the start. Only rises are added: 10, 15, 5, 8 over successive frames earns 5 + 3 = 8,
        // and the drop is taken as spending.
        float coins = shopManager::coins;
        // Allies are remembered by id, so one that lives for many frames counts once and one that
        // dies still counts. Only objects without a parent are entered, which keeps an ally's own
        // parts out of the number.
        std::set<std::pair<uint32_t, uint32_t>> allies;
        Ending end = Ending::None;
        // The limit is in the world's time, not real time, so the speed of the machine does not
        // change the outcome.
        while (end == Ending::None && world.time().time - start < limit) {
            frontend.frame(kFixedFrame);
            if (shopManager::coins > coins) out.coinsEarned += shopManager::coins - coins;
            coins = shopManager::coins;
            if (allyLayer)
                for (const auto& o : world.objects())
                    if (o->layer() == *allyLayer && !o->parent())
                        allies.insert({o->id().index, o->id().generation});
            end = ending(world);
        }
        out.kind = kindOf(world);
        out.won = end == Ending::Won;
        out.seconds = world.time().time - start;
        // A try that ran out of time keeps the health it had left, and only a loss is set to 0.
        out.healthLeft = end == Ending::Lost ? 0 : healthShare(world);
        out.alliesBought = int(allies.size());
        return out;
    }

    // The services were installed on the host, so they go before it is shut down.
    void finish() {
        services.reset();
        host.shutdown();
    }

    GameHost host;
    std::optional<GameServices> services;
    std::optional<int> allyLayer;
};

}  // namespace

SeedOutcome playTrial(const TrialSetup& setup) {
    SeedOutcome result;
    result.seed = setup.seed;
    {
        Session session(setup, setup.dataFolder / "pilot");
        Pilot pilot(setup.seed);
        for (int level : setup.levels) {
            // Only the first try is reported. The replays let the pilot win the level before
            // moving on, and after the last one it moves on regardless.
            LevelOutcome first = session.play(level, &pilot, setup.secondsPerTry);
            for (int tries = 1; !first.won && tries < kTries; ++tries)
                if (session.play(level, &pilot, setup.secondsPerTry).won) break;
            result.pilot.push_back(first);
        }
        session.finish();
    }
    for (int level : setup.levels) {
        // Without this, coins and other static state left by the pilot or by the previous idle
        // level would leak into this run.
        resetGameStatics();
        Session session(setup, setup.dataFolder / ("idle" + std::to_string(level)));
        LevelOutcome idle = session.play(level, nullptr, setup.secondsPerTry);
        // Stopping before the limit without a win means a loss. With a limit of 900, a run that
        // ends at 41.3 is lost, and one that reaches 900 is not.
        result.idle.push_back({level, !idle.won && idle.seconds < setup.secondsPerTry, idle.seconds});
        session.finish();
    }
    return result;
}

}  // namespace pb
