/*
 * Maps ids to objects through reusable slots, holding plain pointers it does not own. Freed slots
 * are taken again before the table grows.
 */
#include "engine/core/object_table.h"

namespace pb {

ObjectTable& ObjectTable::table() {
    // Never destroyed: references in statics may still be read while the process shuts down.
    static ObjectTable* instance = new ObjectTable;
    return *instance;
}

ObjectId ObjectTable::add(GameObject* object) {
    auto& t = table();
    ++t.live_;
    if (!t.free_.empty()) {
        uint32_t index = t.free_.back();
        t.free_.pop_back();
        t.slots_[index].object = object;
        return {index, t.slots_[index].generation};
    }
    t.slots_.push_back(Slot{object, 1});
    return {uint32_t(t.slots_.size() - 1), 1};
}

void ObjectTable::remove(ObjectId id) {
    auto& t = table();
    // Also stops a second remove of the same id, which would put the slot on the free list twice.
    if (id.index >= t.slots_.size() || t.slots_[id.index].generation != id.generation) return;
    Slot& s = t.slots_[id.index];
    s.object = nullptr;
    // Removing {3, 1} leaves generation 2, so the slot's next object gets {3, 2}. Wrapping skips
    // 0, which marks an unset id.
    if (++s.generation == 0) s.generation = 1;
    t.free_.push_back(id.index);
    --t.live_;
}

}  // namespace pb
