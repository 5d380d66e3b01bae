/*
 * Checks what a render pass hands to a renderer that records sprites instead of drawing them:
 * order, size, facing, visibility, animation frame, flash, health bars and the camera's view. The
 * fixture reads a small recipe into a sprite library and provides it to the world, where the
 * sprites find it by name. A test changes the world, steps time if it needs to, and reads the list
 * from a fresh draw(). The last two tests ask the pass for its camera view and draw nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/health_bar.h"
#include "engine/render/render_pass.h"
#include "engine/render/sprite_library_impl.h"
#include "engine/render/sprite_recipe_loader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/slider.h"
#include "render/sprite_recorder.h"

namespace pb {
namespace {

// A 1 x 2 recipe whose textures are numbered in order: "idle" 1, "walk" 2-4, "once" 5-6.
constexpr const char* kBox = R"({
  "size": [1, 2], "pixelsPerUnit": 8,
  "layers": [ { "shape": "rect", "size": [1, 2], "fill": "#ffffff" } ],
  "states": {
    "idle": {},
    "walk": { "fps": 10, "frames": [ {}, { "bob": 0.1 }, { "bob": 0.2 } ] },
    "once": { "fps": 10, "loop": false, "frames": [ {}, { "bob": 0.1 } ] }
  } })";

class RenderPassTest : public testing::Test {
protected:
    // The library takes the renderer and the pass takes the world. Members are built in the order
    // they are declared, so those two have to stay declared ahead of their users.
    RenderPassTest() : library(renderer), pass(world) {
        ErrorList errors("box.json");
        SpriteRecipe box;
        box.name = "box";
        readRecipe(*parseJson(kBox, {}, errors), box, errors);
        SpritePalettes palettes;
        checkRecipe(box, palettes, errors);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(errors.size(), 0u);
        library.add(box, palettes);
        world.provide<SpriteLibrary>(&library);
    }

    SpriteRenderer& sprite(const std::string& name, Vec2 at, int order = 0) {
        GameObject& o = world.CreateObject(name);
        o.setPosition(at);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.setRecipe("box");
        s.order = order;
        return s;
    }
    // Returns the recorder's own list, which the next draw() refills, so a reference kept from an
    // earlier call shows the later result.
    const std::vector<SpriteDraw>& draw() {
        renderer.beginFrame(view);
        pass.drawWorld(renderer, view);
        return renderer.sprites;
    }
    // The default step of 0.1 s is exactly one picture of a state that runs at 10 fps.
    void frame(float seconds = 0.1f) { world.step(seconds); }

    test::SpriteRecorder renderer;  // 16:9, so the view is 16 x 9 units around the origin
    CameraView view{{0, 0}, 4.5f};
    SpriteLibraryImpl library;
    World world;
    RenderPass pass;
};

TEST_F(RenderPassTest, SpritesGoBackToFrontByOrderThenCreationAndScaleDecidesSizeAndFacing) {
    // Each sprite has its own x, which serves as its name in the recorded list. The orders 5, -1,
    // 5, 0, -1 sort to x = 2, 5, 4, 1, 3, with equal orders kept as created.
    sprite("front", {1, 0}, 5);
    sprite("back", {2, 0}, -1);
    SpriteRenderer& flipped = sprite("flipped", {3, 0}, 5);
    flipped.flipX = true;
    GameObject& parent = world.CreateObject("parent");
    parent.setLocalScale({-2, 1});
    SpriteRenderer& child = sprite("child", {4, 0}, 0);
    // Moving under the scaled parent keeps the sprite's place, since it is still expected at x =
    // 4. Its size does take the parent's scale: 1 x 2 becomes -2 x 2.
    child.gameObject().SetParent(&parent);
    child.gameObject().setLocalRotation(30);
    SpriteRenderer& sized = sprite("sized", {5, 0}, -1);
    sized.size = {0.5f, 0.5f};

    const auto& drawn = draw();
    ASSERT_EQ(drawn.size(), 5u);
    std::vector<float> xs;
    for (const SpriteDraw& d : drawn) xs.push_back(d.position.x);
    EXPECT_EQ(xs, (std::vector<float>{2, 5, 4, 1, 3}));
    EXPECT_EQ(drawn[0].size, (Vec2{1, 2}));
    EXPECT_EQ(drawn[1].size, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(drawn[2].size, (Vec2{-2, 2}));  // the parent's negative x scale flips it
    EXPECT_FLOAT_EQ(drawn[2].rotation, -30);  // and under the mirror its turn runs the other way
    EXPECT_EQ(drawn[4].size, (Vec2{-1, 2}));  // flipX
    // No state was set, so the recipe's first one, "idle", is drawn.
    EXPECT_EQ(drawn[3].texture, 1u);
}

TEST_F(RenderPassTest, HiddenInactiveAndOffScreenSpritesAreLeftOutAndTilesRepeat) {
    sprite("hidden", {0, 0}).visible = false;
    sprite("inactive", {0, 0}).gameObject().SetActive(false);
    sprite("disabled", {0, 0}).setEnabled(false);
    sprite("unknown", {0, 0}).setRecipe("nothing");
    sprite("far away", {20, 0});
    // The view ends at x = 8, and this sprite's left edge is at 8.4 - 0.5 = 7.9.
    sprite("just in", {8.4f, 0});  // its half width still reaches into the view
    SpriteRenderer& floor = sprite("floor", {0, -20});
    // The floor's centre is far below the view, so leaving it out by its position alone would lose
    // the rows that reach up into it.
    floor.tiles = {3, 100};

    const auto& drawn = draw();
    // The rows are 2 apart and fall on odd heights. Those at -5, -3, -1, 1, 3 and 5 touch the view
    // from -4.5 to 4.5, which makes 6 rows of 3, plus the sprite "just in".
    ASSERT_EQ(drawn.size(), 1u + 3u * 6u);
    EXPECT_EQ(drawn[0].position, (Vec2{8.4f, 0}));
    // The floor's 3 x 100 copies are centred on it, one tile size apart; only the rows in view are drawn.
    EXPECT_EQ(drawn[1].position, (Vec2{-1, -5}));
    EXPECT_EQ(drawn[2].position, (Vec2{0, -5}));
    EXPECT_EQ(drawn.back().position, (Vec2{1, 5}));
}

TEST_F(RenderPassTest, FramesRunOnGameTimeAndANewStateStartsFromItsFirstFrame) {
    SpriteRenderer& s = sprite("walker", {0, 0});
    s.setState("walk");
    frame();
    const TextureId first = draw()[0].texture;
    // Which picture of the walk shows first is left open; what is tested is that each step moves
    // on by one from there.
    ASSERT_GE(first, 2u);
    ASSERT_LE(first, 4u);
    // The walk's textures go round 2, 3, 4: for 4 this gives 2 + 3 % 3 = 2.
    auto next = [](TextureId t) { return TextureId(2 + (t - 2 + 1) % 3); };
    frame();
    EXPECT_EQ(draw()[0].texture, next(first));
    // With time stopped, a step must leave the same picture showing.
    world.time().timeScale = 0;
    frame();
    EXPECT_EQ(draw()[0].texture, next(first));
    world.time().timeScale = 1;

    s.setState("once");
    // Drawn with no step in between, so the new state has to begin at its first picture at once.
    EXPECT_EQ(draw()[0].texture, 5u);
    // Three steps make 0.3 s, longer than the 0.2 s that the state's two pictures last.
    frame();
    frame();
    frame();
    EXPECT_EQ(draw()[0].texture, 6u);  // a state that plays once holds its last frame

    s.setState("no such state");
    EXPECT_EQ(draw()[0].texture, 1u);  // falls back to the first state
}

TEST_F(RenderPassTest, AStateOrRecipeWrittenThroughItsFieldOrReplacedInTheLibraryShowsAtOnce) {
    SpriteRenderer& s = sprite("walker", {0, 0});
    EXPECT_EQ(draw()[0].texture, 1u);
    // What an animator entering a state does, and what a scene's file does.
    const ComponentTypeInfo& type = *TypeRegistry::instance().find("SpriteRenderer");
    type.findField("state")->set(s, FieldValue{std::string("once")});
    EXPECT_EQ(s.state(), "once");
    EXPECT_EQ(draw()[0].texture, 5u);
    // A name the library does not know draws nothing, but the sprite keeps its state: with "box"
    // back, it shows "once" again.
    type.findField("recipe")->set(s, FieldValue{std::string("nothing")});
    EXPECT_TRUE(draw().empty());
    type.findField("recipe")->set(s, FieldValue{std::string("box")});
    EXPECT_EQ(draw()[0].texture, 5u);
    // Sprites given the same long name (shots from a pool) share one copy of it rather than each
    // taking its own from the heap.
    SpriteRenderer& other = sprite("other", {1, 0});
    for (SpriteRenderer* named : {&s, &other}) named->setRecipe("a_recipe_name_past_the_short_buffer");
    // Compares addresses and not text, which proves that both sprites refer to one string.
    EXPECT_EQ(&s.recipe(), &other.recipe());
    EXPECT_EQ(std::get<std::string>(type.findField("recipe")->get(s).value),
              "a_recipe_name_past_the_short_buffer");
    s.setRecipe("box");

    // A recipe added again (reloaded content) is found anew: its one state is what "once" falls back to.
    ErrorList errors("box.json");
    SpriteRecipe plain;
    plain.name = "box";
    readRecipe(
        *parseJson(
            R"({ "size": [2, 2], "pixelsPerUnit": 8, "layers": [ { "shape": "circle", "radius": 1, "fill": "#ffffff" } ] })",
            {}, errors),
        plain, errors);
    SpritePalettes palettes;
    checkRecipe(plain, palettes, errors);
    ASSERT_EQ(errors.size(), 0u);
    library.add(plain, palettes);
    const auto& drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    // The first "box" used textures 1 to 6, so the new one gets 7. The sprite "other" still has an
    // unknown recipe, which is why a single sprite is drawn.
    EXPECT_EQ(drawn[0].texture, 7u);
    EXPECT_EQ(drawn[0].size, (Vec2{2, 2}));
}

TEST_F(RenderPassTest, AHitFlashFadesOnGameTime) {
    SpriteRenderer& s = sprite("target", {0, 0});
    s.flash(0.2f);
    s.flash(0.1f);  // a shorter flash does not cut the one showing
    EXPECT_FLOAT_EQ(draw()[0].flash, 1);
    // 0.03 s of the 0.2 s flash is left here. Had the 0.1 s call replaced it, the flash would
    // already be 0; the next step passes 0.2 s and ends it.
    frame(0.17f);
    EXPECT_GT(draw()[0].flash, 0);
    EXPECT_LT(draw()[0].flash, 1);
    frame(0.05f);
    EXPECT_EQ(draw()[0].flash, 0);
}

TEST_F(RenderPassTest, AHealthBarShowsItsSliderAboveTheSprites) {
    sprite("enemy", {0, 0}, 10);
    GameObject& barObject = world.CreateObject("bar");
    barObject.setPosition({1, 2});
    barObject.setLocalScale({-1, 1});  // bars do not mirror with their enemy
    auto& slider = barObject.AddComponent<Slider>();
    slider.setMaxValue(100);
    slider.setValue(25);
    auto& bar = barObject.AddComponent<HealthBar>();
    bar.size = {1, 0.1f};

    const auto& drawn = draw();
    // The enemy comes first, then the bar's three pieces, the outline first and the fill last.
    ASSERT_EQ(drawn.size(), 4u);
    const SpriteDraw& fill = drawn[3];
    EXPECT_EQ(drawn[1].order, bar.order);
    EXPECT_GT(drawn[1].size.x, bar.size.x);  // the outline
    EXPECT_FLOAT_EQ(fill.size.x, 0.25f);
    // The bar runs from 0.5 to 1.5. A quarter of it, 0.25 wide, starts at the left end and so has
    // its centre at 0.625, in spite of the object's negative x scale.
    EXPECT_FLOAT_EQ(fill.position.x, 1 - 0.5f + 0.125f);
    EXPECT_EQ(fill.tint, HealthBar::fillColour(0.25f));
    EXPECT_GT(fill.tint.r, fill.tint.g);
    EXPECT_GT(HealthBar::fillColour(1).g, HealthBar::fillColour(1).r);

    bar.hideWhenFull = true;
    slider.setValue(100);
    EXPECT_EQ(draw().size(), 1u);
    // Switched off again first, so that the inactive object alone accounts for the missing bar
    // below.
    bar.hideWhenFull = false;
    barObject.SetActive(false);
    EXPECT_EQ(draw().size(), 1u);
}

TEST_F(RenderPassTest, TheViewFollowsTheCamera) {
    GameObject& camera = world.CreateObject("camera");
    camera.setPosition({3, 4});
    camera.AddComponent<VirtualCamera>().orthographicSize = 5;
    const CameraView v = pass.cameraView();
    EXPECT_EQ(v.centre, (Vec2{3, 4}));
    EXPECT_EQ(v.halfHeight, 5);
    // With no active camera left, the view falls back to the origin.
    camera.SetActive(false);
    EXPECT_EQ(pass.cameraView().centre, (Vec2{0, 0}));
}

TEST_F(RenderPassTest, TheViewHoldsItsTargetFramedAndASquarerScreenSeesAsWideAsAPhone) {
    GameObject& player = world.CreateObject("player");
    GameObject& cameraObject = world.CreateObject("camera");
    auto& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.orthographicSize = 7;
    camera.follow.reset(&player);
    camera.framing = {0, 1};
    player.setPosition({10, 0});  // the eased camera object is still at the origin
    // The framed place is the player's position plus the framing, (10, 1). The camera object is
    // about 10 units away, so the view is pulled up until it trails by the maximum and no more.
    EXPECT_NEAR((pass.cameraView().centre - Vec2{10, 1}).length(), VirtualCamera::kMaxTrail, 1e-4f)
        << "a short leash behind the framed place";
    // With the camera object level with the player there is no trail left, and the view stands
    // exactly on the framed place.
    cameraObject.setPosition({10, 0});
    EXPECT_EQ(pass.cameraView().centre, (Vec2{10, 1}));

    EXPECT_EQ(pass.cameraView({1920, 1080}).halfHeight, 7);
    EXPECT_EQ(pass.cameraView({2520, 1080}).halfHeight, 7) << "a longer screen sees more at the sides";
    const CameraView tablet = pass.cameraView({1440, 1080});
    // At 16:9 the half width is 7 * 16 / 9, about 12.4. A 4:3 screen keeps that width by growing
    // taller, to a half height of about 9.3.
    EXPECT_NEAR(tablet.halfHeight * 1440 / 1080, 7 * 16.0f / 9, 1e-4f);
}

}  // namespace
}  // namespace pb
