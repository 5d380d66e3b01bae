// The advert components over the local advertising service: placements by platform, the binding of
// the advert button, what a watched, skipped or failed advert pays, and the log lines they write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/settings_store.h"
#include "engine/services/local_advertising.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/ads_manager.h"
#include "game/economy/advert_label.h"
#include "game/economy/coin_ads.h"
#include "game/economy/interstitial_ads.h"
#include "game/economy/interstitial_gate.h"
#include "game/economy/sdk.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "game/player/bar.h"
#include "game/player/replenish.h"
#include "support/command_run.h"

namespace pb {
namespace {

// The step of every simulated frame. The helpers that turn seconds into frames multiply by 60 and
// rely on it.
constexpr float kFrame = 1.0f / 60;

// The log lines written since the test began that contain `text`.
std::vector<std::string> logged(const std::string& text) {
    std::vector<std::string> found;
    // Just the last 200 lines are searched, so a test that logs more than that would undercount.
    // SetUp clears the tail, which keeps lines from earlier tests out.
    for (const std::string& line : Log::tail(200))
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// Sets a field by its registered name. The component's type and the field must both be in the
// registry, as the lookups are used unchecked.
template <class T>
void setField(T& component, const char* field, FieldValue value) {
    TypeRegistry::instance().find(component.typeId())->findField(field)->set(component, value);
}

// A scene with the advertising service, an `sdk` and one advert button, run on fixed frames.
class Adverts : public testing::Test {
protected:
    void SetUp() override {
        // The coin balance is a static, so it outlives the world of one test. It is reset here and
        // again in TearDown so that no test starts with or leaves behind another's coins.
        resetGameStatics();
        Log::clearTail();
        // The services go in before any component is added, so that components can find them from
        // their first moment.
        world.provide<Application>(&application);
        world.provide<SettingsStore>(&store);
        world.provide<Audio>(&audio);
        // Construction is held open so that the game id is in place before the sdk starts and
        // takes it up.
        world.beginConstruction();
        GameObject& init = world.CreateObject("advertising");
        init.AddComponent<sdk>()._androidGameId = "game.android";
        world.endConstruction();
        button = &world.CreateObject("advertButton").AddComponent<Button>();
        label = &button->gameObject().AddComponent<Text>();
        label->text = "watch an ad";
    }
    void TearDown() override { resetGameStatics(); }

    template <class T>
    T& advert() {
        T& component = world.CreateObject("advertOwner").AddComponent<T>();
        // The button is assigned after the component has been added, which is soon enough because
        // it is bound when a load comes back, some frames later. interstitialAds is left out
        // because it is not started from a button; any other type used here needs this field.
        if constexpr (!std::is_same_v<T, interstitialAds>) setField(component, "_showAdButton", {button});
        return component;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Long enough for a load to come back.
    void loadTime() { frames(int(LocalAdvertising::kLoadSeconds * 60) + 2); }
    // Runs for the full length of an advert. The two extra frames cover the rounding down to whole
    // frames and leave time for the result to arrive.
    void watch() { frames(int(LocalAdvertising::kAdvertSeconds * 60) + 2); }

    HeadlessAudio audio{PB_BINARY_DIR "/sounds"};
    Application application;
    // The order of these members matters. The folder must exist before the store that uses it, and
    // because members are destroyed in reverse, the advertising goes before the world and the
    // world before the services it was given.
    std::filesystem::path folder = test::freshScratchFolder("adverts-");
    SettingsStore store{folder};
    World world;
    LocalAdvertising ads{world};
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(Adverts, ThePlacementsFollowThePlatform) {
    struct Case {
        RuntimePlatform platform;
        const char* rewarded;
        const char* interstitial;
        const char* gameId;
    };
    // The Linux desktop build uses the Android placements and game id; the iPhone has its own set.
    for (const Case& c : {Case{RuntimePlatform::Android, "Rewarded_Android", "Interstitial_Android", "a"},
                          Case{RuntimePlatform::LinuxPlayer, "Rewarded_Android", "Interstitial_Android", "a"},
                          Case{RuntimePlatform::IPhonePlayer, "Rewarded_iOS", "Interstitial_iOS", "i"}}) {
        // The platform is set before the components are built, since they pick their ids as they
        // start.
        application.setPlatform(c.platform);
        GameObject& o = world.CreateObject("placements");
        world.beginConstruction();
        auto& s = o.AddComponent<sdk>();
        s._androidGameId = "a";
        s._iOsGameId = "i";
        auto& coins = o.AddComponent<coinAds>();
        auto& between = o.AddComponent<interstitialAds>();
        world.endConstruction();
        EXPECT_EQ(s._gameId, c.gameId);
        // The placement is read through the registry by its field name, as setField writes one.
        EXPECT_EQ(
            std::get<std::string>(
                TypeRegistry::instance().find(coins.typeId())->findField("_adUnitId")->get(coins).value),
            c.rewarded);
        EXPECT_EQ(between._adUnitId, c.interstitial);
    }
}

TEST_F(Adverts, ALoadedAdvertBindsItsButtonOnceHoweverOftenItLoads) {
    auto& coins = advert<coinAds>();
    loadTime();
    // The component has already loaded once by itself, so these two calls make three loads in all.
    coins.LoadAd();
    coins.LoadAd();
    loadTime();
    EXPECT_EQ(logged("Ad Loaded: Rewarded_Android").size(), 3u);
    // With one listener per load, a single click would ask for three adverts.
    EXPECT_EQ(button->listenerCount(), 1u);
    button->Click();
    frames(1);
    EXPECT_EQ(ads.advertsShown(), 1);
    EXPECT_TRUE(ads.showing());
    // Three loads came before the click, and showing the advert starts the fourth.
    EXPECT_EQ(logged("Loading Ad: Rewarded_Android").size(), 4u) << "showing loads the next at once";
}

TEST_F(Adverts, AButtonPressedBeforeAnyLoadDoesNothing) {
    advert<coinAds>();
    frames(1);
    // The load is still under way here. Waiting it out afterwards shows that the early press is
    // not kept and acted on once the advert is ready.
    button->Click();
    loadTime();
    EXPECT_EQ(ads.advertsShown(), 0);
}

TEST_F(Adverts, AWatchedCoinAdvertPaysTwoHundredSavedAtOnceAndASkippedOneNothing) {
    shopManager::coins = 50;
    advert<coinAds>();
    loadTime();
    button->Click();
    frames(2);
    EXPECT_EQ(world.time().deltaTime, 0) << "game time stands still under the advert";
    EXPECT_TRUE(audio.paused()) << "and the game's sound";
    // The advert has to count its own time, because game time is stopped while it is up.
    watch();
    ads.close();
    frames(1);
    EXPECT_FLOAT_EQ(shopManager::coins, 250);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(logged("Rewarded Ad Completed").size(), 1u);
    // A second store on the same folder reads what is on the disk, where the first could answer
    // from memory.
    SettingsStore onDisk(folder);
    onDisk.load();
    EXPECT_FLOAT_EQ(onDisk.GetFloat("coins"), 250) << "on the disk, with no shop to save it";
    EXPECT_FALSE(store.hasUnsavedChanges());

    // The next load began when the first advert was shown; this makes sure that it has arrived
    // before the button is pressed again.
    loadTime();
    button->Click();
    // Waits until the advert may be skipped but does not play it to its end, so the balance must
    // stay at 250.
    frames(int(LocalAdvertising::kSkipAfterSeconds * 60) + 2);
    ads.skip();
    frames(1);
    EXPECT_FALSE(ads.showing());
    EXPECT_FLOAT_EQ(shopManager::coins, 250);
    EXPECT_EQ(world.time().deltaTime, kFrame);
}

TEST_F(Adverts, AWatchedReviveBringsThePlayerBackAndClosesThePanel) {
    GameObject& panel = world.CreateObject("levelLostPanel");
    GameObject& player = world.CreateObject("player");
    auto& health = player.AddComponent<bar>();
    // The bar and the replenish component share one panel: the first shows it when the player
    // falls, and the second hides it on the revive.
    health.levellostpanel = &panel;
    auto& revive = player.AddComponent<replenish>();
    revive.Bar = &health;
    revive.levellostpanel = &panel;
    auto& reviver = advert<adsManager>();
    reviver.Replenish = &revive;
    loadTime();
    health.TakeDamage(100);
    // Further hits on a fallen player must not spoil the revive, which still has to end at exactly
    // 100.
    for (int hit = 0; hit < 10; ++hit) health.TakeDamage(40);
    ASSERT_TRUE(panel.activeSelf());
    button->Click();
    watch();
    ads.close();
    frames(1);
    EXPECT_EQ(health.currentHealth, 100);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Adverts, FailuresAreLoggedInTheirOwnWordsAndPayNothing) {
    // Set before the components exist, because they ask for their first advert as they start.
    ads.setOutcome(AdvertOutcome::FailLoad);
    shopManager::coins = 10;
    advert<coinAds>();
    world.CreateObject("between").AddComponent<interstitialAds>();
    loadTime();
    // The two components word the failure differently: one puts the colon after the placement, the
    // other before it.
    EXPECT_EQ(logged("Error loading Ad Unit Rewarded_Android: NO_FILL - ").size(), 1u);
    EXPECT_EQ(logged("Error loading Ad Unit: Interstitial_Android - NO_FILL - ").size(), 1u);
    EXPECT_EQ(button->listenerCount(), 0u);
    button->Click();
    loadTime();
    // One request from each component, even after a press and another full load time.
    EXPECT_EQ(ads.loadRequests(), 2) << "no retry";

    ads.setOutcome(AdvertOutcome::FailShow);
    // A new component is needed because the first one had its only load fail and does not ask
    // again.
    auto& coins = advert<coinAds>();
    loadTime();
    coins.ShowAd();
    frames(1);
    EXPECT_EQ(logged("Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR - ").size(), 1u);
    watch();
    EXPECT_FLOAT_EQ(shopManager::coins, 10);
}

TEST_F(Adverts, WithAdvertsOffTheButtonSaysSoIsGreyedAndNothingBreaks) {
    ads.setOutcome(AdvertOutcome::Off);
    button->gameObject().AddComponent<advertLabel>().label = label;
    advert<coinAds>();
    loadTime();
    EXPECT_EQ(label->text, "no advert available");
    EXPECT_TRUE(button->greyed());
    button->Click();
    watch();
    EXPECT_EQ(ads.advertsShown(), 0);
    // The label and the button follow the service from frame to frame, so turning adverts back on
    // restores the old words with no new component.
    ads.setOutcome(AdvertOutcome::Player);
    frames(1);
    EXPECT_EQ(label->text, "watch an ad");
    EXPECT_FALSE(button->greyed());
}

TEST_F(Adverts, DestroyingTheComponentUnbindsItsButton) {
    auto& coins = advert<coinAds>();
    loadTime();
    ASSERT_EQ(button->listenerCount(), 1u);
    // A listener left behind would call into a destroyed component at the next click. The frame
    // that follows lets the removal take effect.
    world.Destroy(&coins.gameObject());
    frames(1);
    EXPECT_EQ(button->listenerCount(), 0u);
}

// Levels are won by showing the panel; the gate lets one interstitial through per three wins once
// the quiet minutes are over.
TEST_F(Adverts, InterstitialsComeOnlyAfterTheQuietMinutesAndOnceInThreeWins) {
    GameObject& panel = world.CreateObject("levelWonPanel");
    panel.SetActive(false);
    // The gate gets its advert component and its panel before construction ends, so it starts with
    // both in place.
    world.beginConstruction();
    GameObject& o = world.CreateObject("between");
    auto& between = o.AddComponent<interstitialAds>();
    auto& gate = o.AddComponent<interstitialGate>();
    gate.ads = &between;
    gate.levelwonpanel = &panel;
    world.endConstruction();
    loadTime();
    // Plays one win and tells whether it brought an advert. The answer is taken before the advert
    // is played out and closed. Hiding the panel makes the next showing count as a new win, and
    // the load time has another advert ready for it.
    auto win = [&] {
        panel.SetActive(true);
        frames(1);
        const bool shown = ads.showing();
        while (ads.showing()) {
            frames(int(LocalAdvertising::kAdvertSeconds * 60) + 2);
            ads.close();
        }
        panel.SetActive(false);
        loadTime();
        return shown;
    };
    EXPECT_FALSE(win()) << "in the first three minutes";
    // The clock is moved straight to the end of the quiet time, which saves stepping through three
    // minutes of frames.
    world.time().unscaledTime = gate.quietSeconds;
    std::vector<bool> shown;
    for (int level = 0; level < 7; ++level) shown.push_back(win());
    // The first win after the quiet time shows an advert and the next two do not, so wins 1, 4 and
    // 7 show one. That makes the three log lines counted below.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, false, true}));
    EXPECT_EQ(logged("Showing Ad: Interstitial_Android").size(), 3u);
}

}  // namespace
}  // namespace pb
