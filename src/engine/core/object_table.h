#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pb {

class GameObject;

// Identifies a GameObject for as long as it lives. The generation changes each time a slot is reused,
// so an id kept after its object was removed is recognised as stale and never dereferenced.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

// The process-wide slot table behind every ObjectId. It outlives every World, so a reference held in
// a static (a singleton instance, say) still reads as empty after its world has gone.
class ObjectTable {
public:
    static ObjectId add(GameObject* object);
    static void remove(ObjectId id);
    static GameObject* get(ObjectId id) {
        auto& slots = table().slots_;
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t liveCount() { return table().live_; }

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    static ObjectTable& table();
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace pb
