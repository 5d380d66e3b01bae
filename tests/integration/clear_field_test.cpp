// The pilot plays every level on a phone-shaped screen: in no frame does the HUD cover an enemy,
// a boss, a base or the gate that is close to the player, where the fight is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/render/render_pass.h"
#include "engine/render/screen_footprint.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_recipe_loader.h"
#include "engine/ui/canvas.h"
#include "game/pilot/pilot.h"
#include "game/shared/hostile_tags.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

// The shipped recipes' sizes, which is all a footprint needs of a sprite.
class RecipeSizes final : public SpriteLibrary {
public:
    // A recipe's world size is used where it has one, and its plain size otherwise.
    RecipeSizes() {
        ContentErrors errors;
        for (const SpriteRecipe& r : loadSpriteRecipes(PB_SOURCE_DIR "/content/sprites", errors).recipes)
            states_[r.name].worldSize = r.worldSize.value_or(r.size);
    }
    // The state name is ignored, so all states of a recipe share one size. Unknown recipes give
    // null. The returned pointers stay good because the map is not changed after construction.
    const SpriteState* resolve(std::string_view recipe, std::string_view) override {
        auto found = states_.find(std::string(recipe));
        return found == states_.end() ? nullptr : &found->second;
    }
    TextureId texture(const SpriteState&, int) override { return 0; }

private:
    std::unordered_map<std::string, SpriteState> states_;
};

// Measured between the two positions, not their edges; a foe at exactly 4 still counts.
constexpr float kNear = 4;  // metres from the player
// A phone, a long phone and a tablet.
constexpr Vec2 kScreens[] = {{1920, 1080}, {2520, 1080}, {1440, 1080}};

class ClearFieldTest : public LevelSession {
protected:
    RecipeSizes sizes;
};

// Plays 12 levels on 3 screens, 36 runs in all. A frame fails when any hostile within kNear has a
// drawn footprint that overlaps a HUD node standing over the world.
TEST_F(ClearFieldTest, NothingNearThePlayerIsDrawnUnderTheHud) {
    world.provide<SpriteLibrary>(&sizes);
    int checked = 0;
    for (int level = 1; level <= 12; ++level)
        for (const Vec2 screen : kScreens) {
            const std::string name = "level" + std::to_string(level);
            SCOPED_TRACE(name + " at " + std::to_string(int(screen.x)) + " x " +
                         std::to_string(int(screen.y)));
            frontend.input.setDisplay(screen, screen);
            // As `--autoplay --seed 1` plays it.
            Pilot pilot{1};
            // The pilot lives for one run only. Each run points the driver at its own, and the
            // last pointer is cleared after the loops.
            frontend.driver = &pilot;
            ASSERT_NO_FATAL_FAILURE(startLevel(host.scenes().buildList().indexOf(name)));
            int covered = 0;  // frames
            std::string first;
            // 7,200 frames, two minutes at 60 a second.
            for (int frame = 0; frame < 60 * 120; ++frame) {
                frames(1);
                GameObject* player = world.FindWithTag("Player");
                // With no player there is nothing to measure distance from, so the frame is passed
                // over but the run goes on.
                if (!player) continue;
                // Taken afresh each frame, so footprints follow the camera.
                const CameraView view = cameraViewOf(world, screen);
                bool hidden = false;
                for (std::string_view tag : kHostileTags)
                    for (GameObject* foe : world.tagged(tag)) {
                        const float distance = (foe->position() - player->position()).length();
                        if (foe->destroyRequested() || distance > kNear) continue;
                        // Counts one foe in one frame, so a single foe that stays close adds up
                        // quickly.
                        ++checked;
                        const ScreenRect drawn = screenFootprint(*foe, view, screen, &sizes);
                        for (const UiNode& node : frontend.ui.nodes()) {
                            if (!standsOverWorld(node, screen) || !overlaps(drawn, node.rect)) continue;
                            // Only the first case is described, to keep the failure message short;
                            // the rest are just counted.
                            if (first.empty())
                                first = "frame " + std::to_string(frame) + ": " + foe->name() + " " +
                                        std::to_string(distance) + " m from the player, under " +
                                        node.object->name();
                            hidden = true;
                        }
                    }
                // Adds at most one per frame, however many foes or nodes overlapped.
                covered += hidden;
            }
            EXPECT_EQ(covered, 0) << "frames with something near the player under the HUD, the first at "
                                  << first;
        }
    frontend.driver = nullptr;
    // Guards against an empty pass: if the pilot stayed away from every foe, covered would be zero
    // without proving anything.
    EXPECT_GT(checked, 1000) << "the pilot hardly came near anything";
    // sizes belongs to the derived fixture and is destroyed before the base that holds the world,
    // so the world must let go of it first.
    world.provide<SpriteLibrary>(nullptr);
}

}  // namespace
}  // namespace pb::test
