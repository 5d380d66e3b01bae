#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "game/game_types.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"

namespace pb::test {

// A world with what every level has: headless audio over the generated clips, a sound registry and
// a camera with its shake. Statics start fresh for each test.
struct GameWorld {
    GameWorld() : audio(PB_BINARY_DIR "/sounds"), animators(PB_SOURCE_DIR "/content/animators") {
        resetGameStatics();
        audio.setClock(&world.time());
        world.provide<Audio>(&audio);
        world.provide<AnimatorLibrary>(&animators);
    }
    ~GameWorld() { resetGameStatics(); }

    GameObject& addSoundRegistry() {
        GameObject& o = world.CreateObject("SoundManager");
        o.AddComponent<AudioSource>();
        o.AddComponent<SoundManagerScript>();
        return o;
    }
    GameObject& addCamera() {
        GameObject& o = world.CreateObject("Camera");
        o.AddComponent<VirtualCamera>();
        o.AddComponent<cameraShake>();
        return o;
    }
    // Registry and camera, then one frame so the registry has loaded its clips.
    void addServices() {
        addSoundRegistry();
        camera = &addCamera();
        frame();
    }
    float amplitude() const { return camera->GetComponent<VirtualCamera>()->noise.amplitudeGain; }

    void frame(float seconds = 1.0f / 60) { world.step(seconds); }
    void frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }

    HeadlessAudio audio;  // before the world: its sources are released as the world goes
    AnimatorLibrary animators;
    World world;
    GameObject* camera = nullptr;
};

}  // namespace pb::test
