#pragma once

namespace pb {

// The values the game keeps for the whole run, across scene loads, which several subsystems read and
// write. They live here, below every subsystem, so that a subsystem reaches a value without
// including the one that shows it. Each owning component inherits its value and code that knows the
// owner reaches it by the owner's name (`shopManager::coins`); `resetGameStatics` puts them back.

// The coin balance, as `shopManager::coins`: paying deaths add to it, the shops spend it.
struct CoinBalance {
    static inline float coins = 0;
};

// The power packs left, as `powerpckCounter::powerpackNumber`: each pack's death lowers it and
// nothing puts it back during a run.
struct PackCount {
    static constexpr int kStartingCount = 15;
    static inline int powerpackNumber = kStartingCount;
};

// As `WeaponMenu::GameIsPaused`: true between the in-level menus' Pause and the next Resume.
struct PauseFlag {
    static inline bool GameIsPaused = false;
};

// The particle switch, as `particleCtrl::disabled`: an enemy attack trigger writes it, every
// `particleCtrl` follows it.
struct ParticleSwitch {
    static inline bool disabled = false;
};

// One spawner class's permission to spawn, as `<spawner>::spawnAllowed`, shared by all its
// instances.
template <class Spawner>
struct SpawnPermission {
    static inline bool spawnAllowed = false;
};

}  // namespace pb
