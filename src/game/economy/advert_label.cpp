#include "game/economy/advert_label.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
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
    text->setText(ads && ads->available() ? own_ : "no advert available");
}

}  // namespace pb
