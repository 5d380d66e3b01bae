/*
 * Adds the engine's component types to the shared type registry in two batches, each under a name
 * spelled like its class. The second batch is separate because it has to run after the game has
 * registered its own types. The order of the add calls matters, since a type's number depends on
 * what was registered before it.
 */
#include "engine/host/engine_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/shown_only.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/health_bar.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/services/purchase_button.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/edge_glow.h"
#include "engine/ui/edge_pointers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/floating_numbers.h"
#include "engine/ui/guide_arrow.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_shake.h"

namespace pb {

void registerEngineTypes() {
    auto& r = TypeRegistry::instance();
    // A type inserted in the middle of this list would shift the numbers of those below it, and
    // earlier state hashes would stop matching.
    r.add<AudioSource>("AudioSource");
    r.add<Animator>("Animator");
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<Collider2D>("Collider2D");
    r.add<VirtualCamera>("VirtualCamera");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<HealthBar>("HealthBar");
    r.add<Slider>("Slider");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Text>("Text");
    r.add<RichText>("RichText");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<EventSystem>("EventSystem");
    r.add<Joystick>("Joystick");
    r.add<GuideArrow>("GuideArrow");
    r.add<Panel>("Panel");
    r.add<UiShake>("UiShake");
    r.add<EdgeGlow>("EdgeGlow");
    r.add<EdgePointers>("EdgePointers");
    r.add<SceneBack>("SceneBack");
    r.add<PurchaseButton>("PurchaseButton");
}

void registerLaterEngineTypes() {
    auto& r = TypeRegistry::instance();
    // New entries belong after these, where they move no number already given out here.
    r.add<ShownOnly>("ShownOnly");
    r.add<FloatingNumbers>("FloatingNumbers");
}

}  // namespace pb
