#pragma once

#include "engine/core/component.h"

namespace pb {

class World;
template <class T>
class TypeBuilder;

// Sets the music and effects volumes of the world's audio to the saved options.
void applySavedVolumes(World& world);

// Every scene's sound manager carries one: a game started afresh, or a scene started on its own
// (`--scene`), plays at the volumes the player left it at.
class savedVolumes final : public Behaviour {
public:
    void Awake() override;

    static void describe(TypeBuilder<savedVolumes>& t);
};

}  // namespace pb
