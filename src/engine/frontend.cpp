#include "engine/frontend.h"

#include "engine/core/registry.h"
#include "engine/game_host.h"
#include "engine/render/virtual_camera.h"

namespace pb {

Frontend::Frontend(GameHost& h) : host(h), ui(h.world(), input) {}

namespace {
void deliverBack(World& world) {
    // Collected first: a back handler may well load a scene or destroy its own object.
    std::vector<std::pair<Ref<GameObject>, std::pair<Component*, const OperationInfo*>>> handlers;
    for (const ComponentTypeInfo* type : TypeRegistry::instance().all()) {
        const OperationInfo* onBack = type->findOperation("OnBack");
        if (!onBack || onBack->arg != ArgKind::None) continue;
        for (Component* c : world.componentsOfType(type->id))
            if (c->gameObject().activeInHierarchy())
                handlers.push_back({Ref<GameObject>(c->gameObject()), {c, onBack}});
    }
    for (auto& [object, handler] : handlers)
        if (object) handler.second->call(*handler.first, OpArg{});
}
}  // namespace

void Frontend::frame(float realDeltaTime) {
    if (driver) driver->drive(host.world(), input);
    for (FrameObserver* o : observers) o->inputGathered(host.world(), input);
    ui.update();
    if (input.backPressed()) deliverBack(host.world());
    host.frame(realDeltaTime);
    // After the frame's movement, so the view never lags a frame behind what it follows.
    World& world = host.world();
    for (VirtualCamera* camera : world.FindObjectsOfType<VirtualCamera>())
        camera->followTarget(world.time().deltaTime);
    for (FrameObserver* o : observers) o->frameEnded(world);
    input.beginFrame();
}

}  // namespace pb
