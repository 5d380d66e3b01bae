/*
 * Checks how the player's controller turns the joystick into velocity, walking animation and
 * facing, and how its button operations set animation parameters. A test places a player, sets the
 * stick's axes and runs frames of one physics step each. The stick is read in a frame's Update,
 * after that frame's physics, so a push reaches the body's velocity one frame later, while walking
 * and facing change at once.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/joystick.h"
#include "game/player/default_controller.h"
#include "player/player_world.h"

namespace pb {
namespace {

// The player character as a level has it: body, animator and controller steered by a joystick.
class PlayerControllerTest : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    GameObject& placePlayer(Vec2 scale = {1, 1}, float moveSpeed = 5) {
        GameObject& stick = game.world.CreateObject("joystick");
        joystick = &stick.AddComponent<Joystick>();
        // Without a dead zone the axes reach the controller as the test gives them, small ones
        // included.
        joystick->deadZone = 0;
        // Scale, speed and joystick are set inside the batch, so the controller finds them in
        // place when it wakes.
        player = &game.build("defaultCharacter", [&](GameObject& o) {
            o.setLocalScale(scale);
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<Animator>().controller = "player";
            controller = &o.AddComponent<defaultController>();
            controller->moveSpeed = moveSpeed;
            controller->joystick = joystick;
        });
        return *player;
    }

    // The axes stay set after the call, so a later frame without a push still sees the stick held
    // there.
    void push(Vec2 axes, int frames = 1) {
        joystick->setDeviceAxes(axes);
        game.frames(frames, kStep);
    }
    Vec2 velocity() const { return player->GetComponent<Rigidbody2D>()->velocity(); }
    bool walking() const { return player->GetComponent<Animator>()->GetBool("isWalking"); }

    test::PlayerWorld game;
    Joystick* joystick = nullptr;
    GameObject* player = nullptr;
    defaultController* controller = nullptr;
};

struct StickCase {
    const char* what;
    std::vector<Vec2> pushes;  // one frame each
    Vec2 velocity;
    bool walking;
    float scaleX;
};
void PrintTo(const StickCase& c, std::ostream* out) {
    *out << c.what;
}

class PlayerStickTest : public PlayerControllerTest, public testing::WithParamInterface<StickCase> {};

TEST_P(PlayerStickTest, SetsVelocityWalkingAndFacing) {
    // The two sizes differ and neither is 1, so the check fails if turning changes the size or
    // touches y instead of only the sign of x.
    placePlayer({2, 3});
    for (Vec2 axes : GetParam().pushes) push(axes);
    game.frame(kStep);  // the physics steps of a frame run before its Update reads the stick
    EXPECT_EQ(velocity(), GetParam().velocity);
    EXPECT_EQ(walking(), GetParam().walking);
    EXPECT_EQ(player->localScale(), (Vec2{GetParam().scaleX, 3}));
}

// Velocity is the axes times the move speed of 5, so half way gives 2.5. Facing changes only with
// a sideways push: after a push left, both a release and a push straight up keep x at -2.
INSTANTIATE_TEST_SUITE_P(
    Sticks, PlayerStickTest,
    testing::Values(StickCase{"full right", {{1, 0}}, {5, 0}, true, 2},
                    StickCase{"full left", {{-1, 0}}, {-5, 0}, true, -2},
                    StickCase{"left, then released", {{-1, 0}, {0, 0}}, {0, 0}, false, -2},
                    StickCase{"left, then straight up", {{-1, 0}, {0, 1}}, {0, 5}, true, -2},
                    StickCase{"half way down and right", {{0.5f, -0.5f}}, {2.5f, -2.5f}, true, 2},
                    StickCase{"left, then right", {{-1, 0}, {1, 0}}, {5, 0}, true, 2},
                    StickCase{"untouched", {{0, 0}}, {0, 0}, false, 2}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may not hold spaces or punctuation, so "left, then released" becomes
        // "leftthenreleased". The cast is needed because isalnum is undefined for negative char
        // values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(PlayerControllerTest, APlayerPlacedFacingLeftTurnsRightOnItsFirstFrame) {
    // The stick is at rest, so the turn to the right comes from the controller's own start and not
    // from a push.
    placePlayer({-1, 1});
    game.frame(kStep);
    EXPECT_EQ(player->localScale(), (Vec2{1, 1}));
}

TEST_F(PlayerControllerTest, WithNoMoveSpeedThePlayerNeverMovesOrWalks) {
    placePlayer({1, 1}, 0);
    push({1, 1}, 5);
    // The stick is pushed fully, yet walking stays false: it depends on the speed as well as on
    // the stick.
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(walking());
}

TEST_F(PlayerControllerTest, OtherChangesToTheScaleAreUndoneByTheEndOfTheFrame) {
    placePlayer({1, 2});
    push({-1, 0});
    // The controller writes the whole scale each frame from the starting size and the current
    // facing. So (4, 4) goes back to (-1, 2), still facing left from the push before.
    player->setLocalScale({4, 4});
    push({0, 0});
    EXPECT_EQ(player->localScale(), (Vec2{-1, 2}));
}

TEST_F(PlayerControllerTest, DuringAPauseTheStickIsReadButNotApplied) {
    placePlayer();
    push({0, 0});
    game.world.time().timeScale = 0;
    // Update still runs while game time stands still, so walking and facing follow the stick. No
    // physics step runs, so the velocity stays as it was.
    push({-1, 0}, 5);
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(walking());
    EXPECT_LT(player->localScale().x, 0);
    game.world.time().timeScale = 1;
    // The first physics step after the pause uses the stick as it was last read during it, which
    // gives -1 times 5.
    game.frame(kStep);
    EXPECT_EQ(velocity(), (Vec2{-5, 0}));
}

TEST_F(PlayerControllerTest, WithoutAJoystickThePlayerStandsStill) {
    placePlayer();
    controller->joystick = nullptr;
    game.frames(3, kStep);
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(walking());
}

struct ButtonCase {
    const char* operation;
    const char* parameter;
    bool value;
};

TEST_F(PlayerControllerTest, EachButtonOperationSetsItsAnimationParameter) {
    const ButtonCase cases[] = {
        {"Shooting", "shooting", true},
        {"isdefense", "isDefending", true},
        {"isnotdefense", "isDefending", false},
        {"Special1", "special1", true},
        {"hit", "Hammer", true},
    };
    const ComponentTypeInfo* type = TypeRegistry::instance().find("defaultController");
    ASSERT_NE(type, nullptr);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case gets a new player and joystick in the same world, and the fixture's pointers
        // move on to the newest.
        placePlayer();
        game.frame(kStep);
        Animator& animator = *player->GetComponent<Animator>();
        // Starts from the opposite value, so an operation that does nothing fails, even where the
        // expected value is false.
        animator.SetBool(c.parameter, !c.value);
        type->findOperation(c.operation)->call(*controller, {});
        EXPECT_EQ(animator.GetBool(c.parameter), c.value);
    }
}

}  // namespace
}  // namespace pb
