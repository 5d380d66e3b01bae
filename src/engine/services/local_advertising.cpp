/*
 * Simulates an advertising service inside the process: a caller initialises it, loads a placement,
 * then shows it as a timed overlay built from modal widgets. Listeners are not called from inside
 * those requests; their answers go into reports_ with a due time, and startOfFrame delivers them.
 * advert_ holds a value from open() until finish(), and the buttons, the automatic outcomes and a
 * lost screen all end there. Times are unscaled, because game time is suspended while the overlay
 * is up.
 */
#include "engine/services/local_advertising.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/audio/audio.h"
#include "engine/services/modal_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pb {

// Unknown leaves the switch and shares the last return, so a value outside the enumerators also
// gives UNKNOWN.
const char* showCompletionStateName(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Unknown:
            break;
    }
    return "UNKNOWN";
}

namespace {

// The placements the service knows; any other fails to load as an invalid argument.
const std::set<std::string> kPlacements{"Rewarded_Android", "Rewarded_iOS", "Interstitial_Android",
                                        "Interstitial_iOS"};
const std::string kTurnedOff = "adverts are turned off on this device";

}  // namespace

// Registers twice: as a system, so that startOfFrame runs, and as the world's Advertising service,
// so that the game can find it. The destructor takes both back.
LocalAdvertising::LocalAdvertising(World& world, AdvertOutcome outcome) : world_(world), outcome_(outcome) {
    world_.addSystem(this);
    world_.provide<Advertising>(this);
}

// Game time must not stay suspended if the service goes while an advert is up. The service slot is
// cleared only if it still holds this object, so a replacement provided later is left in place.
LocalAdvertising::~LocalAdvertising() {
    world_.time().suspended = false;
    if (world_.service<Advertising>() == this) world_.provide<Advertising>(nullptr);
    world_.removeSystem(this);
}

// The two bool arguments are ignored. A failing call leaves initialised_ as it was, so an earlier
// success still counts.
void LocalAdvertising::Initialize(const std::string& gameId, bool, bool, Behaviour& listener) {
    using L = AdsInitializationListener;
    if (outcome_ == AdvertOutcome::Off) {
        reports_.add<L>(listener, now(), [](L& l) { l.OnInitializationFailed("NOT_SUPPORTED", kTurnedOff); });
        return;
    }
    if (gameId.empty()) {
        reports_.add<L>(listener, now(), [](L& l) {
            l.OnInitializationFailed("INVALID_ARGUMENT", "the game identifier is empty");
        });
        return;
    }
    // Set at once, not when the report is delivered, so a Load made later in the same frame
    // already passes its check.
    initialised_ = true;
    reports_.add<L>(listener, now(), [](L& l) { l.OnInitializationComplete(); });
}

void LocalAdvertising::Load(const std::string& placement, Behaviour& listener) {
    using L = AdsLoadListener;
    ++loadRequests_;
    // The queued lambda runs after this call has returned, so it copies the placement and message
    // instead of referring to them. Failures wait as long as successes: a request made at 10.0 s
    // is due at 10.5 s.
    auto fail = [&](const char* error, std::string message) {
        reports_.add<L>(listener, now() + kLoadSeconds,
                        [placement, error, message](L& l) { l.OnAdFailedToLoad(placement, error, message); });
    };
    if (outcome_ == AdvertOutcome::Off) return fail("NO_FILL", "no advert available: " + kTurnedOff);
    if (!initialised_) return fail("NOT_INITIALIZED", "the advertising service has not been initialised");
    if (!kPlacements.contains(placement)) return fail("INVALID_ARGUMENT", "no placement '" + placement + "'");
    if (outcome_ == AdvertOutcome::FailLoad)
        return fail("NO_FILL", "no advert to serve for '" + placement + "'");
    // The placement becomes ready only when this report runs, so a Show before then answers
    // NOT_READY. ready_ is a set, so loading a placement twice before showing it still allows one
    // show.
    reports_.add<L>(listener, now() + kLoadSeconds, [this, placement](L& l) {
        ready_.insert(placement);
        l.OnAdLoaded(placement);
    });
}

void LocalAdvertising::Show(const std::string& placement, Behaviour& listener) {
    using L = AdsShowListener;
    auto fail = [&](const char* error, std::string message) {
        reports_.add<L>(listener, now(),
                        [placement, error, message](L& l) { l.OnShowFailure(placement, error, message); });
    };
    // Tested before the ready set is touched, so a refused second advert keeps its load for later.
    if (advert_) return fail("ALREADY_SHOWING", "an advert is already on screen");
    if (!ready_.contains(placement)) return fail("NOT_READY", "placement '" + placement + "' is not loaded");
    // One load pays for one show. It is used up even when FailShow refuses the advert just below,
    // so the placement must be loaded again.
    ready_.erase(placement);
    if (outcome_ == AdvertOutcome::FailShow) return fail("INTERNAL_ERROR", "the advert could not be played");
    open(placement, listener);
    reports_.add<L>(listener, now(), [placement](L& l) { l.OnShowStart(placement); });
}

void LocalAdvertising::open(const std::string& placement, Behaviour& listener) {
    namespace w = modal_widgets;
    ++advertsShown_;
    Showing s;
    s.placement = placement;
    s.listener.reset(&listener);
    GameObject& screen = w::screen(world_, "advertOverlay", {0.01f, 0.01f, 0.03f, 0.97f});
    GameObject& card = w::card(screen, "advertCard", {0, 0}, {1400, 760}, {0.11f, 0.16f, 0.32f, 1});
    w::label(card, "advertTitle", {0, 250}, {1200, 90}, "Test advert", 64, {1, 0.86f, 0.4f, 1}, true);
    w::label(card, "advertPlacement", {0, 170}, {1200, 50}, "placement " + placement, 30,
             {0.75f, 0.82f, 0.95f, 1});
    s.countdown = &w::label(card, "advertCountdown", {0, 10}, {1200, 200}, "", 150, {1, 1, 1, 1}, true);
    GameObject& track = w::card(card, "advertTrack", {0, -150}, {1100, 24}, {0.05f, 0.07f, 0.14f, 1});
    GameObject& fill = w::card(track, "advertProgress", {0, 0}, {1100, 24}, {1, 0.86f, 0.4f, 1});
    fill.GetComponent<Image>()->cornerRadius = 12;
    s.progress = &fill;
    w::button(card, "advertLearnMore", {-380, -280}, {340, 100}, "Learn more", "L", {0.25f, 0.35f, 0.6f, 1},
              [this] { click(); });
    // Skip and Close sit at the same place on the card; refresh() activates at most one of them.
    s.skipButton = &w::button(card, "advertSkip", {480, 300}, {300, 100}, "Skip  S", "S",
                              {0.35f, 0.38f, 0.48f, 1}, [this] { skip(); })
                        .gameObject();
    s.closeButton = &w::button(card, "advertClose", {480, 300}, {300, 100}, "Close  X", "X",
                               {0.85f, 0.3f, 0.3f, 1}, [this] { close(); })
                         .gameObject();
    s.screen = &screen;
    // Keeps whether the sound was already paused, since finish() puts that state back instead of
    // simply resuming.
    if (Audio* audio = world_.service<Audio>()) {
        s.audioWasPaused = audio->paused();
        audio->setPaused(true);
    }
    advert_ = std::move(s);
    world_.time().suspended = true;
    // Must follow the move into advert_, which refresh() reads. It fills the empty countdown and
    // hides Skip and Close for the start.
    refresh();
}

// Sets the overlay from elapsed alone; advert_ must hold a value. Each widget is tested because it
// may be gone before the advert ends.
void LocalAdvertising::refresh() {
    Showing& s = *advert_;
    const bool ended = s.elapsed >= kAdvertSeconds;
    if (Text* t = s.countdown.get())
        t->setText(ended ? "Thanks for watching"
                         : std::to_string(int(std::ceil(kAdvertSeconds - s.elapsed))));
    if (Text* t = s.countdown.get()) t->fontSize = ended ? 72 : 150;
    if (GameObject* b = s.skipButton.get()) b->SetActive(!ended && s.elapsed >= kSkipAfterSeconds);
    if (GameObject* b = s.closeButton.get()) b->SetActive(ended);
    if (GameObject* p = s.progress.get()) {
        auto* rect = p->GetComponent<RectTransform>();
        // The bar is placed by its centre, so it moves left by half the missing width to keep its
        // left edge still. At 3 s of 6, shown is 0.5: width 550, x -275, left edge -550. The cap
        // at 1 stops a late frame from overfilling the track.
        const float shown = float(std::min(1.0, s.elapsed / kAdvertSeconds));
        rect->sizeDelta.x = 1100 * shown;
        rect->anchoredPosition.x = -550 * (1 - shown);
    }
}

// Works from 3 s up to, but not including, 6 s, and does nothing outside that span. From 6 s on
// the advert counts as watched and close() applies.
void LocalAdvertising::skip() {
    if (advert_ && advert_->elapsed >= kSkipAfterSeconds && advert_->elapsed < kAdvertSeconds)
        finish(ShowCompletionState::Skipped);
}

void LocalAdvertising::close() {
    if (advert_ && advert_->elapsed >= kAdvertSeconds) finish(ShowCompletionState::Completed);
}

// Reports the click and leaves the advert running, so one showing may report several clicks.
void LocalAdvertising::click() {
    if (!advert_) return;
    using L = AdsShowListener;
    if (Behaviour* listener = advert_->listener.get())
        reports_.add<L>(*listener, now(), [p = advert_->placement](L& l) { l.OnShowClick(p); });
}

// advert_ must hold a value. It is moved into a local and emptied first, so showing() is already
// false while the rest is undone, and the placement and listener are still at hand for the report.
void LocalAdvertising::finish(ShowCompletionState state) {
    Showing s = std::move(*advert_);
    advert_.reset();
    // A muted game stays muted.
    if (Audio* audio = world_.service<Audio>()) audio->setPaused(s.audioWasPaused);
    spdlog::info("advertising: the test advert for {} ended {}", s.placement, showCompletionStateName(state));
    world_.time().suspended = false;
    if (GameObject* screen = s.screen.get()) {
        screen->SetActive(false);
        world_.Destroy(screen);
    }
    using L = AdsShowListener;
    if (Behaviour* listener = s.listener.get())
        reports_.add<L>(*listener, now(), [p = s.placement, state](L& l) { l.OnShowComplete(p, state); });
}

void LocalAdvertising::startOfFrame() {
    if (advert_) {
        // Unscaled time is needed here: game time is suspended by the advert itself, and a
        // countdown on it would not move.
        advert_->elapsed += world_.time().unscaledDeltaTime;
        // An advert whose screen went (a world cleared under it) ends as a real one the player left.
        if (!advert_->screen) {
            finish(ShowCompletionState::Unknown);
        } else if (outcome_ == AdvertOutcome::Complete && advert_->elapsed >= kAdvertSeconds) {
            close();
        } else if (outcome_ == AdvertOutcome::Skip && advert_->elapsed >= kSkipAfterSeconds) {
            skip();
        } else {
            refresh();
        }
    }
    // Delivered after the advert is updated, so an ending found in this frame is queued before the
    // queue is looked at.
    reports_.deliver(now());
}

}  // namespace pb
