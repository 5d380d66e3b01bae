#include "game/services/camera_shake.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

Ref<cameraShake> cameraShake::instance_;

void cameraShake::describe(TypeBuilder<cameraShake>& t) {
    t.field("shakeTimer", &cameraShake::shakeTimer);
}

void cameraShake::Awake() {
    instance_.reset(this);
    virtualCamera.reset(gameObject().GetComponent<VirtualCamera>());
}

void cameraShake::ShakeCamera(float intensity, float time) {
    if (VirtualCamera* camera = virtualCamera.get())
        if (CameraNoise* noise = camera->noiseStage()) noise->amplitudeGain = intensity;
    shakeTimer = time;
}

void cameraShake::Update() {
    if (shakeTimer > 0) {
        shakeTimer -= world().time().deltaTime;
        // Only the frame that crosses zero switches the noise off; a shake started with no time
        // never crosses and keeps its amplitude.
        if (shakeTimer <= 0)
            if (VirtualCamera* camera = virtualCamera.get())
                if (CameraNoise* noise = camera->noiseStage()) noise->amplitudeGain = 0;
    }
}

void shakeCamera(float intensity, float time) {
    if (cameraShake* shake = cameraShake::Instance().get()) shake->ShakeCamera(intensity, time);
}

}  // namespace pb
