#include "game/services/camera_shake.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/shared/player_options.h"

namespace pb {

Ref<cameraShake> cameraShake::instance_;

void cameraShake::describe(TypeBuilder<cameraShake>& t) {
    t.field("shakeTimer", &cameraShake::shakeTimer);
}

void cameraShake::Awake() {
    instance_.reset(this);
    virtualCamera.reset(gameObject().GetComponent<VirtualCamera>());
}

bool cameraShake::allowed() const {
    return player_options::read(world().service<SettingsStore>()).screenShake;
}

void cameraShake::setAmplitude(float gain) {
    if (VirtualCamera* camera = virtualCamera.get())
        if (CameraNoise* noise = camera->noiseStage()) noise->amplitudeGain = gain;
}

void cameraShake::ShakeCamera(float intensity, float time) {
    if (!allowed()) return;
    setAmplitude(intensity);
    shakeTimer = time;
}

void cameraShake::Update() {
    // Switched off in the pause menu while a shake runs: the view settles at once.
    if (shakeTimer > 0 && !allowed()) {
        shakeTimer = 0;
        setAmplitude(0);
        return;
    }
    if (shakeTimer > 0) {
        shakeTimer -= world().time().deltaTime;
        // Only the frame that crosses zero switches the noise off; a shake started with no time
        // never crosses and keeps its amplitude.
        if (shakeTimer <= 0) setAmplitude(0);
    }
}

void shakeCamera(float intensity, float time) {
    if (cameraShake* shake = cameraShake::Instance().get()) shake->ShakeCamera(intensity, time);
}

}  // namespace pb
