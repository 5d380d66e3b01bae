// Steps a heap of bodies with the browser build's Box2D and fails when its profile shows that the
// step read a clock, which that build leaves out as the native one does (tests/physics).
#include <box2d/box2d.h>

#include <cstdio>

int main() {
    // Not on the stack: the world carries its stack allocator, larger than the browser's stack.
    static b2World heap({0, 0});
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < 300; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(float(i % 15) * 0.1f, float(i / 15) * 0.1f);
        heap.CreateBody(&def)->CreateFixture(&circle, 1);
    }
    heap.Step(1.0f / 60, 8, 3);
    const b2Profile p = heap.GetProfile();
    std::printf("step %g ms, collide %g, solve %g, broad-phase %g\n", p.step, p.collide, p.solve,
                p.broadphase);
    return p.step == 0 && p.collide == 0 && p.solve == 0 && p.broadphase == 0 ? 0 : 1;
}
