#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

// Remembers the UI object last selected: pressing a button selects it, and it stays selected until
// another is, so a button's bound call can ask which button was pressed. Scenes put it on the object
// tagged "Event".
class EventSystem : public Component {
public:
    // Empty once the selected object has been destroyed.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_.reset(object); }

private:
    Ref<GameObject> selected_;
};

}  // namespace pb
