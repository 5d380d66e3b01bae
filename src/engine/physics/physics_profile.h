#pragma once

namespace pb {

// Box2D times every step, and every island inside it, with the system clock for its profile
// (b2World::GetProfile). The engine reads no profile, and with sleeping off each moving body is an
// island of its own, so those clock reads were a tenth of a headless frame: the engine's build of
// the library's timer reads no clock unless asked to. While asked, it reads it as the library
// ships, for a look at the profile, and for the benchmarks' side written against Box2D directly,
// which is to cost what any program using the library gets.
void setPhysicsProfileClock(bool on);
bool physicsProfileClock();

// Asks for the clock for as long as it lives.
class PhysicsProfileClock {
public:
    PhysicsProfileClock() : was_(physicsProfileClock()) { setPhysicsProfileClock(true); }
    ~PhysicsProfileClock() { setPhysicsProfileClock(was_); }
    PhysicsProfileClock(const PhysicsProfileClock&) = delete;
    PhysicsProfileClock& operator=(const PhysicsProfileClock&) = delete;

private:
    bool was_;
};

}  // namespace pb
