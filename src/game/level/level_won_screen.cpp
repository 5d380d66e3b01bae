#include "game/level/level_won_screen.h"

#include <cmath>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_manager.h"
#include "game/level/campaign_summary.h"
#include "game/level/level_order.h"
#include "game/level/level_records.h"
#include "game/player/bar.h"

namespace pb {

void levelWonScreen::describe(TypeBuilder<levelWonScreen>& t) {
    t.field("panel", &levelWonScreen::panel)
        .field("timeTXT", &levelWonScreen::timeTXT)
        .field("coinsTXT", &levelWonScreen::coinsTXT)
        .field("campaignTXT", &levelWonScreen::campaignTXT)
        .field("nextLabel", &levelWonScreen::nextLabel)
        .field("loader", &levelWonScreen::loader)
        .field("closingScene", &levelWonScreen::closingScene, NameKind::Scene)
        .operation("Next", &levelWonScreen::Next);
}

std::string levelWonScreen::clockText(double seconds) {
    // Rounds down, so 65.9 gives "1:05", and a negative time gives "0:00".
    const long whole = std::lround(std::floor(std::max(seconds, 0.0)));
    const long secs = whole % 60;
    return std::to_string(whole / 60) + (secs < 10 ? ":0" : ":") + std::to_string(secs);
}

void levelWonScreen::Start() {
    startedAt_ = world().time().time;
    // The balance is shared and may already hold coins, so only rises from this point on are
    // counted.
    lastCoins_ = shopManager::coins;
    if (Text* label = nextLabel.get()) label->setText(nextScene() == closingScene ? "Finish" : "Next level");
}

void levelWonScreen::Update() {
    GameObject* won = panel.get();
    if (!won) return;
    // The figures stop at the win, the coins of the killing blow included: the panel stays up while
    // the world carries on behind it.
    if (!won_) {
        elapsed_ = world().time().time - startedAt_;
        if (shopManager::coins > lastCoins_) earned_ += shopManager::coins - lastCoins_;
        lastCoins_ = shopManager::coins;
        won_ = won->activeSelf();
        if (!won_) return;
        keepRecord();
    }
    // After the win only a reward (the panel's advert) brings coins in: it is added to the figure
    // and said as a gain for a moment, so the press is seen to have paid.
    const double now = world().time().unscaledTime;
    if (shopManager::coins > lastCoins_) {
        gained_ = shopManager::coins - lastCoins_;
        earned_ += gained_;
        gainShownUntil_ = now + kGainSeconds;
        labelsWritten_ = false;
    }
    lastCoins_ = shopManager::coins;
    if (gained_ > 0 && now >= gainShownUntil_) {
        gained_ = 0;
        labelsWritten_ = false;
    }
    // The figures stand still otherwise: written on a change, not formatted every frame.
    if (labelsWritten_) return;
    labelsWritten_ = true;
    if (Text* text = timeTXT.get()) text->setText("Time  " + clockText(elapsed_));
    if (Text* text = coinsTXT.get())
        text->setText("Coins earned  " + coinText(earned_) + (gained_ > 0 ? "   +" + coinText(gained_) : ""));
    const SettingsStore* store = world().service<SettingsStore>();
    if (Text* text = campaignTXT.get(); text && store && nextScene() == closingScene)
        text->setText("Campaign:  " + campaignTotalsText(*store));
}

void levelWonScreen::keepRecord() {
    SettingsStore* store = world().service<SettingsStore>();
    const SceneManager* scenes = world().service<SceneManager>();
    GameObject* player = world().FindWithTag("Player");
    const bar* health = player ? player->GetComponent<bar>() : nullptr;
    if (!store || !scenes || !health || health->maxHealth <= 0) return;
    const int left = int(std::lround(100.0 * health->currentHealth / health->maxHealth));
    recordClear(*store, scenes->activeScene(), float(elapsed_), left);
    addToCampaign(*store, float(elapsed_), earned_);
}

int levelWonScreen::nextScene() const {
    const SceneManager* scenes = world().service<SceneManager>();
    // Falls back to the closing scene, as after the last level.
    if (!scenes) return closingScene;
    const int next = nextLevelIndex(scenes->buildList().scenes(), scenes->buildIndex());
    return next < 0 ? closingScene : next;
}

void levelWonScreen::Next() {
    if (levelloader* load = loader.get()) load->loadlevel(nextScene());
}

}  // namespace pb
