/*
 * Turns a flat list of object descriptions into live objects in a world, and joins one such list
 * onto another. Objects refer to each other by index into the list, so a parent has to come before
 * its children. Building makes three passes: objects, then their components, then field values,
 * with links turned from indices into pointers on the way.
 */
#include "engine/scene/object_tree.h"

#include "engine/core/interned_name.h"
#include "engine/core/scratch.h"
#include "engine/core/world.h"

namespace pb {

size_t ObjectTree::dynamicBodies() const {
    size_t count = 0;
    for (const ObjectDesc& d : objects) {
        for (size_t c = 0; c < d.components.size(); ++c) {
            if (d.components[c]->name != "Rigidbody2D") continue;
            // A body with no "type" setting counts as dynamic; with several, the last string one
            // decides.
            bool dynamic = true;
            for (const FieldSetting& f : d.fields) {
                const auto* type = std::get_if<std::string>(&f.value.value);
                if (f.component == c && f.field->name == "type" && type) dynamic = *type == "dynamic";
            }
            count += dynamic ? 1 : 0;
        }
    }
    return count;
}

void ObjectTree::build(World& world, GameObject* parent, std::vector<GameObject*>& created) const {
    created.clear();
    created.reserve(objects.size());
    for (const ObjectDesc& d : objects) {
        GameObject& o =
            world.CreateObjectNamed(internName(d.name), d.parent < 0 ? parent : created[size_t(d.parent)]);
        o.setLocalPosition(d.position);
        if (d.rotation != 0) o.setLocalRotation(d.rotation);
        if (d.scale != Vec2{1, 1}) o.setLocalScale(d.scale);
        if (!d.tag.empty()) o.setTag(world.tags().add(d.tag));
        o.setLayer(d.layer);
        if (!d.active) o.SetActive(false);
        created.push_back(&o);
    }

    // Every component exists before any field is set, so references between them can be filled in.
    static thread_local Scratch<Component*> componentsScratch;
    static thread_local Scratch<uint32_t> firstScratch;
    auto componentsLease = componentsScratch.take();
    auto firstLease = firstScratch.take();
    std::vector<Component*>& components = *componentsLease;
    // Holds where each object's components start in the flat list: objects with 2, 0 and 3
    // components give 0, 2, 2, so component 1 of the third object is at 2 + 1 = 3. Both lists must
    // start empty for this to hold.
    std::vector<uint32_t>& firstComponent = *firstLease;
    firstComponent.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        firstComponent.push_back(uint32_t(components.size()));
        for (const ComponentTypeInfo* type : objects[i].components)
            components.push_back(&type->add(*created[i]));
    }

    for (size_t i = 0; i < objects.size(); ++i) {
        for (const FieldSetting& s : objects[i].fields) {
            Component& target = *components[firstComponent[i] + s.component];
            if (s.links.empty()) {
                s.field->set(target, s.value);
                continue;
            }
            // Links are filled in on a copy, since the tree is const and its values must not keep
            // pointers into one world.
            FieldValue value = s.value;
            for (const FieldLink& link : s.links) {
                FieldValue& slot =
                    link.element < 0 ? value : std::get<FieldList>(value.value)[size_t(link.element)];
                GameObject* object = created[link.object];
                if (auto* binding = std::get_if<Binding>(&slot.value)) {
                    // Only the target is filled in; the rest of the binding stays as read.
                    binding->target.reset(object);
                } else if (link.component >= 0) {
                    slot.value = components[firstComponent[link.object] + uint32_t(link.component)];
                } else {
                    slot.value = object;
                }
            }
            s.field->set(target, value);
        }
    }
}

uint32_t ObjectTree::append(const ObjectTree& other, int32_t parent) {
    const auto base = uint32_t(objects.size());
    objects.insert(objects.end(), other.objects.begin(), other.objects.end());
    for (size_t i = base; i < objects.size(); ++i) {
        ObjectDesc& d = objects[i];
        // Appending to 5 objects gives a base of 5, so parent 0 becomes 5 and a link to 2 becomes
        // 7. Roots take `parent` unshifted, as it is already an index in this tree, or negative to
        // stay roots.
        d.parent = d.parent < 0 ? parent : d.parent + int32_t(base);
        for (FieldSetting& s : d.fields)
            for (FieldLink& link : s.links) link.object += base;
    }
    return base;
}

}  // namespace pb
