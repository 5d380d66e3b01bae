#pragma once

// Conversions between the engine's types and Box2D's, for the physics sources only: nothing outside
// engine/physics includes Box2D.

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace pb {

class Collider2D;
class Rigidbody2D;

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// A body made for a Rigidbody2D points back at it; a collider's own static body points at nothing.
inline Rigidbody2D* rigidbodyOf(b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}
inline Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

inline void placeBodyAtObject(b2Body* body, const GameObject& object) {
    body->SetTransform(toB2(object.position()), object.rotation() * kDegToRad);
}

}  // namespace pb
