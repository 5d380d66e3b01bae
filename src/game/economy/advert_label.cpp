#include "game/economy/advert_label.h"

#include <string_view>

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
    if (Text* text = label.get()) own_ = text->text;
    Update();
}

void advertLabel::Update() {
    Text* text = label.get();
    if (!text) return;
    const Advertising* ads = world().service<Advertising>();
    // Set only on a change: the label is read every frame and mostly stays as it is.
    const bool available = ads && ads->available();
    const std::string_view wanted = available ? std::string_view(own_) : "no advert available";
    if (text->text != wanted) text->text.assign(wanted);
    if (Button* button = gameObject().GetComponent<Button>()) button->setGreyed(!available);
}

}  // namespace pb
