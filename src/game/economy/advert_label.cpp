#include "game/economy/advert_label.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pb {

void advertLabel::describe(TypeBuilder<advertLabel>& t) {
    t.field("label", &advertLabel::label);
}

void advertLabel::Start() {
    Update();
}

void advertLabel::Update() {
    Text* text = label.get();
    if (!text) return;
    const Advertising* ads = world().service<Advertising>();
    // Set only on a change: the label is read every frame and mostly stays as it is.
    const bool available = ads && ads->available();
    if (available != showingOwn_) {
        text->text.swap(other_);
        showingOwn_ = available;
    }
    if (Button* button = gameObject().GetComponent<Button>()) button->setGreyed(!available);
}

}  // namespace pb
