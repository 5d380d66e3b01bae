#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

namespace pb {

template <class T>
class TypeBuilder;

// Shakes the view by raising the camera noise's amplitude for a while. Reached by everyone through
// `Instance`; a new request replaces the running one. A player who turned screen shake off gets none.
class cameraShake : public Behaviour {
public:
    static const Ref<cameraShake>& Instance() { return instance_; }

    Ref<VirtualCamera> virtualCamera;
    float shakeTimer = 0;

    void ShakeCamera(float intensity, float time);

    void Awake() override;
    void Update() override;

    static void resetStatics() { instance_.reset(); }
    static void describe(TypeBuilder<cameraShake>& t);

private:
    bool allowed() const;
    void setAmplitude(float gain);

    static Ref<cameraShake> instance_;
};

// Shakes through the scene's instance; a scene without one simply does not shake.
void shakeCamera(float intensity, float time);

}  // namespace pb
