#include "engine/ui/panel.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace pb {

namespace {
// Shared by every world: only the order of openings matters, never the number.
uint64_t g_openings = 0;

void invokeAll(const std::vector<Binding>& bindings) {
    // A copy: a bound call may load a scene or destroy the object holding the list.
    std::vector<Binding> calls = bindings;
    for (const Binding& call : calls) call.invoke();
}
}  // namespace

void Panel::describe(TypeBuilder<Panel>& t) {
    t.field("onClose", &Panel::onClose)
        .field("backButton", &Panel::backButton)
        .operation("Open", &Panel::Open)
        .operation("Close", &Panel::Close);
}

void Panel::OnEnable() {
    openedAt_ = ++g_openings;
}

void Panel::Open() {
    gameObject().SetActive(true);
}

void Panel::Close() {
    if (onClose.empty())
        gameObject().SetActive(false);
    else
        invokeAll(onClose);
}

void SceneBack::describe(TypeBuilder<SceneBack>& t) {
    t.field("onBack", &SceneBack::onBack)
        .field("onFocusLost", &SceneBack::onFocusLost)
        .operation("Back", &SceneBack::Back);
}

void SceneBack::Back() {
    invokeAll(onBack);
}

std::vector<Panel*> openPanels(World& world) {
    std::vector<Panel*> panels = world.FindObjectsOfType<Panel>();
    std::sort(panels.begin(), panels.end(),
              [](const Panel* a, const Panel* b) { return a->openedAt() < b->openedAt(); });
    return panels;
}
Panel* topPanel(World& world) {
    // The last opened, and among those opened together the last in the world's order, as the list
    // above ends; without making the list, since the UI asks every frame.
    Panel* top = nullptr;
    for (Component* c : world.componentsOfType(typeIdOf<Panel>())) {
        auto* panel = static_cast<Panel*>(c);
        if (panel->gameObject().activeInHierarchy() && (!top || panel->openedAt() >= top->openedAt()))
            top = panel;
    }
    return top;
}

bool goBack(World& world) {
    if (Panel* top = topPanel(world)) {
        Button* back = top->backButton.get();
        if (!back || !back->Click()) top->Close();
        return true;
    }
    if (SceneBack* scene = world.FindObjectOfType<SceneBack>()) {
        scene->Back();
        return true;
    }
    return false;
}

void loseFocus(World& world) {
    if (topPanel(world)) return;
    if (SceneBack* scene = world.FindObjectOfType<SceneBack>()) invokeAll(scene->onFocusLost);
}

}  // namespace pb
