#include "engine/host/game_host.h"

namespace pb {

GameHost::GameHost(Options options, std::unique_ptr<Audio> audio) : audio_(std::move(audio)) {
    append(errors_, layers_.load(options.content / "layers.json"));
    content_ = std::make_unique<ContentRoot>(options.content, layers_);
    append(errors_, content_->loadTags());
    BuildList buildList = BuildList::load(*content_, errors_);
    append(errors_, content_->loadNames(buildList));
    templates_ = std::make_unique<TemplateLibrary>(*content_);
    animators_ = std::make_unique<AnimatorLibrary>(options.content / "animators");

    world_ = std::make_unique<World>(options.seed);
    world_->provide<Audio>(audio_.get());
    world_->provide<Application>(&application_);
    world_->provide<PlayerNotices>(&notices_);
    world_->provide<AnimatorLibrary>(animators_.get());
    if (!options.dataFolder.empty()) {
        settings_ = std::make_unique<SettingsStore>(options.dataFolder);
        if (options.readOnly) settings_->setReadOnly();
        settings_->load();
        world_->provide<SettingsStore>(settings_.get());
    }
    physics_ = std::make_unique<PhysicsWorld>(*world_, layers_);
    scenes_ = std::make_unique<SceneManager>(*world_, *templates_, std::move(buildList));
    // A scene change is a natural checkpoint: whatever the old scene earned is handed to the writer
    // before it goes, without holding up the load for the disk.
    scenes_->setBeforeSceneChange([this] {
        if (settings_) settings_->saveSoon();
    });
}

void GameHost::saveSettings() {
    if (settings_) settings_->saveIfChanged();
}

void GameHost::shutdown() {
    if (!world_) return;
    world_->clear();
    saveSettings();
}

GameHost::~GameHost() {
    shutdown();
    // Objects go first, while the physics, scenes and audio they hold on to are still there.
    world_->clear();
    scenes_.reset();
    physics_.reset();
    world_.reset();
}

}  // namespace pb
