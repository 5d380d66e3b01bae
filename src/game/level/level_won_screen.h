#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/level/levelloader.h"

namespace pb {

template <class T>
class TypeBuilder;

// Fills the level-won panel with the level's time and the coins that came in during it, keeps the
// level's best time and health left, and leads on from it: to the next level in build order, or
// after the last level to the closing scene.
// It lives beside the level manager rather than on the panel, which stays hidden until the win and
// so would miss the level's start.
class levelWonScreen final : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Text> timeTXT;
    Ref<Text> coinsTXT;
    Ref<Text> campaignTXT;  // the campaign's totals, after the last level
    Ref<Text> nextLabel;
    Ref<levelloader> loader;
    int closingScene = -1;

    void Start() override;
    void Update() override;
    // Bound to the panel's Next button.
    void Next();

    // Where Next leads from the running level: the next level's build index, or the closing scene.
    int nextScene() const;

    // "1:05" for 65 seconds; minutes keep counting past the hour.
    static std::string clockText(double seconds);

    static void describe(TypeBuilder<levelWonScreen>& t);

private:
    // The clear's time and health left, kept when they beat the level's best.
    void keepRecord();

    double startedAt_ = 0;
    double elapsed_ = 0;
    float lastCoins_ = 0;
    // Only what came in counts: allies and guns bought during the level do not lower it.
    float earned_ = 0;
    bool won_ = false;
    bool labelsWritten_ = false;
    static constexpr double kGainSeconds = 2.5;
    float gained_ = 0;  // the last gain after the win, while it is said
    double gainShownUntil_ = 0;
};

}  // namespace pb
