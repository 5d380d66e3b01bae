/*
 * Keeps a tree of scene objects, each holding its pose relative to its parent, and works out world
 * poses on demand by walking up the parent links, so nothing cached goes stale when an ancestor
 * moves. Setters drop writes that change nothing, store the new value, then notify the object's
 * own listener and those below it. Changes of tag, activity, components or parentage are reported
 * to the owning World, which keeps its own records of them.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace pb {

GameObject::GameObject(World& world, std::string name) : world_(&world), ownName_(std::move(name)) {
    id_ = ObjectTable::add(this);
}

// The kept string is pointed at, not copied, so it must outlive this object; ownName_ stays empty.
GameObject::GameObject(World& world, const std::string* keptName) : GameObject(world, std::string()) {
    name_ = keptName;
}

void GameObject::setName(std::string name) {
    world_->renamed(*this, std::move(name));
}

GameObject::~GameObject() {
    ObjectTable::remove(id_);
}

const std::string& GameObject::tagName() const {
    return world_->tags().name(tag_);
}

bool GameObject::CompareTag(std::string_view tag) const {
    return tagName() == tag;
}

void GameObject::setTag(TagId tag) {
    if (tag == tag_) return;
    TagId old = tag_;
    // Stored before the world is told, so the old tag has to be passed along.
    tag_ = tag;
    world_->tagChanged(*this, old);
}

void GameObject::setTag(std::string_view tag) {
    setTag(world_->tags().add(tag));
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    world_->hierarchyChanged(this);
    world_->hierarchyChanged(parent_);
    // A root counts as having an active parent, so its own flag alone decides.
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this result and their own flags, so an unchanged result ends the walk.
    // A switched-off child under a parent being switched on stays off, and its subtree is not
    // visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->activeInHierarchyChanged(*this);
    for (GameObject* child : children_) child->refreshActiveInHierarchy(now);
}

Component& GameObject::attach(std::unique_ptr<Component> component, TypeId type) {
    // Owner and type are filled in before the world hears of the component.
    component->object_ = this;
    component->type_ = type;
    Component& c = *component;
    world_->roomForOneMore(components_);
    components_.push_back(std::move(component));
    world_->hierarchyChanged(this);
    world_->componentAttached(c);
    return c;
}

void GameObject::notifyTransformSet(unsigned changes) {
    if (transformListener_) transformListener_->transformSetByCode(changes);
    notifyChildren(changes);
}

// For example, kScaleChanged (2) reaches the children as 3, while kPoseChanged (1) on an object
// carrying a body reaches them as 5.
void GameObject::notifyChildren(unsigned changes) {
    // A parent's new scale moves its children and scales them too.
    unsigned childChanges = (changes & kScaleChanged) ? kPoseChanged | kScaleChanged : changes;
    // Moved or turned, an object carrying a body takes everything under it along on that body.
    if (carriesBody_ && !(childChanges & kScaleChanged)) childChanges |= kMovedWithBody;
    // A leaf without a listener has nobody to tell.
    for (GameObject* child : children_)
        if (child->transformListener_ || !child->children_.empty()) child->notifyTransformSet(childChanges);
}

void GameObject::setLocalPosition(Vec2 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    notifyTransformSet(kPoseChanged);
}

void GameObject::setLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    notifyTransformSet(kPoseChanged);
}

void GameObject::setLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    notifyTransformSet(kScaleChanged);
}

Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    // Scales multiply axis by axis and ignore turns between levels: (2, 1) under (3, 3) gives (6,
    // 3).
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

namespace {
// A parent's scale turns its children's axes with it: flipped on one axis (a character turned to
// face left), a child's turn runs the other way round, so a muzzle pointing ahead still points
// ahead; a negative y scale adds a half turn.
bool mirrors(const GameObject* parent) {
    Vec2 s = parent->lossyScale();
    return (s.x < 0) != (s.y < 0);
}

float scaleTurn(const GameObject* parent) {
    return parent->lossyScale().y < 0 ? 180.0f : 0.0f;
}

// The inverse of rotation(). Under an unturned parent scaled (1, -1), world 30 gives 30 - 180 =
// -150, mirrored to 150; rotation() then returns 180 - 150 = 30.
float localRotationFor(const GameObject* parent, float worldDegrees) {
    if (!parent) return worldDegrees;
    float turn = worldDegrees - parent->rotation() - scaleTurn(parent);
    return mirrors(parent) ? -turn : turn;
}
}  // namespace

float GameObject::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() + scaleTurn(parent_) + (mirrors(parent_) ? -localRotation_ : localRotation_);
}

Vec2 GameObject::position() const {
    if (!parent_) return localPosition_;
    Vec2 scale = parent_->lossyScale();
    // Scale first, then turn, then shift; toLocal undoes these in reverse order.
    return parent_->position() +
           rotate({localPosition_.x * scale.x, localPosition_.y * scale.y}, parent_->rotation());
}

namespace {
Vec2 toLocal(const GameObject* parent, Vec2 world) {
    if (!parent) return world;
    Vec2 scale = parent->lossyScale();
    Vec2 d = rotate(world - parent->position(), -parent->rotation());
    // An axis scaled to zero has no inverse, so its local coordinate becomes 0 instead of a
    // division by zero.
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
}
}  // namespace

void GameObject::setPosition(Vec2 worldPosition) {
    setLocalPosition(toLocal(parent_, worldPosition));
}

void GameObject::setRotation(float worldDegrees) {
    setLocalRotation(localRotationFor(parent_, worldDegrees));
}

void GameObject::setFoundByBroadPhase(bool found) {
    if (found == foundByBroadPhase_) return;
    foundByBroadPhase_ = found;
    if (activeInHierarchy_) world_->foundByBroadPhaseChanged(*this);
}

void GameObject::setPoseFromPhysics(Vec2 worldPosition, float worldDegrees) {
    // Written directly, because setLocalPosition would report the body's own move back to it. The
    // children are still told.
    localPosition_ = toLocal(parent_, worldPosition);
    localRotation_ = localRotationFor(parent_, worldDegrees);
    notifyChildren(kPoseChanged);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // refusing a cycle keeps the hierarchy a tree
    world_->hierarchyChanged(this);
    world_->hierarchyChanged(parent_);
    world_->hierarchyChanged(parent);
    // Read before relinking, since both values are computed through parent_.
    Vec2 worldPos = position();
    float worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only place and turn are kept. The local scale stays as it was, so the world scale can change
    // with the new parent, which is why kScaleChanged is sent below.
    if (keepWorldPosition) {
        localPosition_ = toLocal(parent_, worldPos);
        localRotation_ = localRotationFor(parent_, worldRot);
    }
    notifyTransformSet(kPoseChanged | kScaleChanged);
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_)
        if (*child->name_ == name) return child;
    return nullptr;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

}  // namespace pb
