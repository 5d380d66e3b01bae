#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

inline constexpr const char* kMutedKey = "MUTED";

// The mute switch: a global pause of all sound, kept under "MUTED" so the next start of the game is
// as quiet as the last one left it. Shows whichever of its two buttons would change it.
class muteManager final : public Behaviour {
public:
    Ref<GameObject> muteButton;
    Ref<GameObject> unmuteButton;

    void MutePressed();

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<muteManager>& t);

private:
    void applyPause() const;
    bool savedMuted() const;
    bool isMuted = false;
};

}  // namespace pb
