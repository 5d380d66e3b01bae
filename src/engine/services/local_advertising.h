#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/platform/service_outcome.h"
#include "engine/platform/service_reports.h"

namespace pb {

class Button;
class Text;

// An advertising service that behaves like a real one without a network: initialising completes,
// a load succeeds (or fails) after a short while, and showing a loaded placement covers the game with
// a full-screen test advert: a countdown, a Skip button after a few seconds and a Close button at the
// end. Closing at the end completes the view; skipping reports it skipped. Game time stands still and
// the game's sound is paused while the advert is up, as when a real one takes the screen.
//
// The outcome decides who answers: the player (by default), or the service itself for every advert
// (`AdvertOutcome`): it watches to the end, skips as soon as it may, fails every load, fails every
// show, or serves nothing at all (off: initialising and loading fail, and `available()` is false).
//
// Everything it reports is queued and delivered on the main thread at the start of a frame, on real
// time, so a paused game still gets its adverts.
class LocalAdvertising final : public Advertising, private WorldSystem {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kAdvertSeconds = 6.0;
    static constexpr double kSkipAfterSeconds = 3.0;

    explicit LocalAdvertising(World& world, AdvertOutcome outcome = AdvertOutcome::Player);
    ~LocalAdvertising() override;
    LocalAdvertising(const LocalAdvertising&) = delete;
    LocalAdvertising& operator=(const LocalAdvertising&) = delete;

    void setOutcome(AdvertOutcome outcome) { outcome_ = outcome; }

    void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading,
                    Behaviour& listener) override;
    void Load(const std::string& placement, Behaviour& listener) override;
    void Show(const std::string& placement, Behaviour& listener) override;
    bool available() const override { return outcome_ != AdvertOutcome::Off; }
    // Whether an advert covers the game now.
    bool showing() const { return advert_.has_value(); }

    // What the overlay's buttons do; a script or a test may call them too.
    void skip();
    void close();
    void click();

    // Counted for tests and the state dump: requests made and adverts shown.
    int loadRequests() const { return loadRequests_; }
    int advertsShown() const { return advertsShown_; }

private:
    struct Showing {
        std::string placement;
        Ref<Behaviour> listener;
        double elapsed = 0;
        Ref<GameObject> screen;
        Ref<Text> countdown;
        Ref<GameObject> skipButton;
        Ref<GameObject> closeButton;
        Ref<GameObject> progress;
        bool audioWasPaused = false;
    };

    void startOfFrame() override;
    double now() const { return world_.time().unscaledTime; }
    void open(const std::string& placement, Behaviour& listener);
    void finish(ShowCompletionState state);
    void refresh();

    World& world_;
    AdvertOutcome outcome_;
    std::set<std::string> ready_;
    bool initialised_ = false;
    std::optional<Showing> advert_;
    ServiceReports reports_;
    int loadRequests_ = 0;
    int advertsShown_ = 0;
};

}  // namespace pb
