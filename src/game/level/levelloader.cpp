/*
 * Starts a scene load and mirrors its progress on screen. loadlevel hands the work to a coroutine,
 * which requests the load, shows the loading screen and then updates the bar and text once per
 * frame until the load reports that it is done. Bar and text share one conversion, so they agree.
 */
#include "game/level/levelloader.h"

#include <algorithm>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace pb {

namespace {
// The share of a load that the loader's progress value reaches once the data is in.
constexpr float kLoadedProgress = 0.9f;

// A loader value of 0.9 already shows as full, and the clamp holds it there for anything above.
float shownProgress(float loaderProgress) {
    return std::clamp(loaderProgress / kLoadedProgress, 0.0f, 1.0f);
}
}  // namespace

void levelloader::describe(TypeBuilder<levelloader>& t) {
    t.field("loadingScreen", &levelloader::loadingScreen)
        .field("slider", &levelloader::slider)
        .field("progressTXT", &levelloader::progressTXT)
        .operation("loadlevel", &levelloader::loadlevel, NameKind::Scene);
}

std::string levelloader::progressText(float loaderProgress) {
    return "loading  " + floatText(shownProgress(loaderProgress) * 100) + "%...";
}

void levelloader::loadlevel(int sceneIndex) {
    StartCoroutine(LoadAsynchronously(sceneIndex));
}

Routine levelloader::LoadAsynchronously(int sceneIndex) {
    SceneManager* scenes = world().service<SceneManager>();
    // Leaves before the loading screen is shown, so it cannot stay up with no load behind it.
    if (!scenes) co_return;
    const auto load = scenes->LoadSceneAsync(sceneIndex);
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    while (!load->isDone()) {
        const float progress = load->progress();
        if (Slider* bar = slider.get()) bar->setValue(shownProgress(progress));
        if (Text* text = progressTXT.get()) text->setText(progressText(progress));
        // Gives the frame back between updates; without this the loop would hold up the game and
        // the moving bar would not be drawn.
        co_await NextFrame{};
    }
}

}  // namespace pb
