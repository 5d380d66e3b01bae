#include "engine/ui/ui_layout.h"

#include <span>

#include "engine/core/world.h"

namespace pb {

const std::vector<Canvas*>& UiLayout::rootCanvases() {
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    for (Component* c : world_.componentsOfType(typeIdOf<Canvas>())) {
        const GameObject& object = c->gameObject();
        // A canvas inside another is laid out as part of it.
        const GameObject* parent = object.parent();
        if (object.activeInHierarchy() && !(parent && parent->GetComponentInParent<Canvas>()))
            canvases.push_back(static_cast<Canvas*>(c));
    }
    // Equal orders keep the world's order. By insertion, as a stable sort would take a buffer from the
    // heap for these few.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    return canvases;
}

void UiLayout::collect(const std::vector<Canvas*>& canvases) {
    collected_ = canvases;
    entries_.clear();
    starts_.clear();
    world_.startHierarchyWatch();
    for (const Canvas* canvas : canvases) {
        starts_.push_back(entries_.size());
        canvas->collectInto(entries_);
    }
    starts_.push_back(entries_.size());
    for (const UiEntry& entry : entries_) world_.watch(*entry.object);
    changesSeen_ = world_.watchedChanges();
}

const std::vector<UiNode>& UiLayout::widgets() {
    // A change to what was walked may have removed an object the list names: list again at once.
    if (listed_ && world_.watchedChanges() == changesSeen_) return nodes_;
    const std::vector<Canvas*>& canvases = rootCanvases();
    if (starts_.empty() || canvases != collected_ || world_.watchedChanges() != changesSeen_)
        collect(canvases);
    // What lies under a modal canvas is out of reach of fingers and keys alike.
    shownFrom_ = 0;
    modalShown_ = false;
    for (size_t i = 0; i < collected_.size(); ++i)
        if (collected_[i]->modal) {
            shownFrom_ = i;
            modalShown_ = true;
        }
    nodes_.clear();
    for (size_t e = collected_.empty() ? 0 : starts_[shownFrom_]; e < entries_.size(); ++e) {
        const UiEntry& entry = entries_[e];
        nodes_.push_back(UiNode{entry.object, {}, {}, 1, false, entry.button, entry.joystick});
    }
    listed_ = true;
    placed_ = false;
    return nodes_;
}

const std::vector<UiNode>& UiLayout::placed(Vec2 screen, const Insets& device) {
    widgets();
    if (placed_ && screen == placedFor_ && device == placedInside_) return nodes_;
    const std::span<const UiEntry> entries = entries_;
    const std::span<UiNode> nodes = nodes_;
    const size_t shownStart = collected_.empty() ? 0 : starts_[shownFrom_];
    for (size_t i = shownFrom_; i < collected_.size(); ++i) {
        const size_t count = starts_[i + 1] - starts_[i];
        collected_[i]->place(entries.subspan(starts_[i], count), screen, device,
                             nodes.subspan(starts_[i] - shownStart, count));
    }
    placed_ = true;
    placedFor_ = screen;
    placedInside_ = device;
    return nodes_;
}

}  // namespace pb
