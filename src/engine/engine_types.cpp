/*
 * Adds five engine component types, from the audio source to the slider, to the one shared type
 * registry, each under a name spelled like its C++ class.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/slider.h"

namespace pb {

void registerEngineTypes() {
    auto& r = TypeRegistry::instance();
    r.add<AudioSource>("AudioSource");
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<Collider2D>("Collider2D");
    r.add<VirtualCamera>("VirtualCamera");
    r.add<Slider>("Slider");
}

}  // namespace pb
