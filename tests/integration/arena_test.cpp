// A whole slice of the game from content files: a scene with an enemy, a bullet template fired at
// it, physics trigger reports, the receiver's death and its feedback.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/core/registry.h"
#include "engine/host/game_host.h"
#include "engine/physics/rigidbody2d.h"
#include "game/combat/enemy_receivers.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "game/services/camera_shake.h"

namespace pb {
namespace {

class ArenaTest : public testing::Test {
protected:
    // Coins and other game state live in statics that outlast a host, so they are reset both
    // before a test and after it.
    void SetUp() override { resetGameStatics(); }
    void TearDown() override { resetGameStatics(); }

    // The audio's raw pointer is taken before ownership moves into the host, and its clock is
    // connected once the host's world exists. Checks use EXPECT because ASSERT cannot return from
    // a function that has a result.
    std::unique_ptr<GameHost> startHost(const char* scene, uint64_t seed = 1) {
        auto audio = std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds");
        audio_ = audio.get();
        auto host = std::make_unique<GameHost>(
            GameHost::Options{PB_SOURCE_DIR "/tests/fixtures/arena", seed, {}}, std::move(audio));
        audio_->setClock(&host->world().time());
        EXPECT_TRUE(host->ok()) << (host->errors().empty() ? "" : host->errors()[0].text());
        auto errors = host->scenes().loadFirst(scene);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].text());
        return host;
    }

    static size_t countNamed(World& world, std::string_view name) {
        size_t n = 0;
        for (const auto& o : world.objects()) n += o->name() == name;
        return n;
    }

    // Owned by the host that startHost returned last, and valid only as long as that host lives.
    HeadlessAudio* audio_ = nullptr;
};

TEST_F(ArenaTest, ABulletFromItsTemplateHurtsKillsAndPays) {
    auto host = startHost("arena");
    World& world = host->world();
    world.step(1.0f / 60);
    GameObject* imp = world.FindWithTag("Enemy");
    ASSERT_NE(imp, nullptr);
    auto* receiver = imp->GetComponent<enemydamage>();
    ASSERT_NE(receiver, nullptr);
    ContentErrors errors;
    Prefab bullet = host->templates().prefab("shots/bullet", errors);
    ASSERT_TRUE(bullet && errors.empty());

    // Fires from the origin along +x at 20 units a second. The Ref turns false once the bullet is
    // destroyed.
    auto fire = [&] {
        GameObject* shot = world.Instantiate(bullet, {0, 0}, 0.0f);
        shot->GetComponent<Rigidbody2D>()->setVelocity({20, 0});
        return Ref<GameObject>(shot);
    };
    // Gives up after 120 steps, two seconds, so a bullet that misses cannot hang the test.
    auto stepUntilGone = [&](const Ref<GameObject>& shot) {
        for (int i = 0; i < 120 && shot; ++i) world.step(1.0f / 60);
    };

    Ref<GameObject> first = fire();
    stepUntilGone(first);
    EXPECT_FALSE(first) << "the bullet is destroyed on contact";
    EXPECT_EQ(receiver->health, 70);
    EXPECT_EQ(countNamed(world, "hit_spark"), 1u);
    // 31 steps are about 0.517 s.
    for (int i = 0; i < 31; ++i) world.step(1.0f / 60);  // a little over 0.5 s
    EXPECT_EQ(countNamed(world, "hit_spark"), 0u);
    EXPECT_EQ(audio_->countOf("impact"), 0u);

    Ref<GameObject> impRef(imp);
    // Health goes from 70 to 40, 10 and -20. Each shot is finished before the next is fired.
    for (int shot = 0; shot < 3; ++shot) stepUntilGone(fire());
    EXPECT_FALSE(impRef) << "four hits of 30 kill 100 health";
    // There was no "impact" after the first hit, so this one belongs to the death.
    EXPECT_EQ(audio_->countOf("impact"), 1u);
    EXPECT_FLOAT_EQ(shopManager::coins, 0.5f);
    EXPECT_EQ(countNamed(world, "death_burst"), 1u);
    auto* camera = cameraShake::Instance()->gameObject().GetComponent<VirtualCamera>();
    EXPECT_EQ(camera->noise.amplitudeGain, 3);
    // Six steps make up the shake's 0.1 s, after which the camera noise must be back at zero.
    for (int i = 0; i < 6; ++i) world.step(1.0f / 60);  // 0.1 s
    EXPECT_EQ(camera->noise.amplitudeGain, 0);
}

TEST_F(ArenaTest, AThousandFramesFromASeedGiveTheSameStateTwice) {
    auto run = [&](uint64_t seed) {
        auto host = startHost("swarm", seed);
        for (int i = 0; i < 1000; ++i) host->world().step(1.0f / 60);
        return host->world().stateHash();
    };
    // The third run, from another seed, keeps the first comparison meaningful: a hash that ignored
    // the state would pass it too.
    uint64_t first = run(7);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8)) << "the hash must see the state that the seed changes";
}

}  // namespace
}  // namespace pb
