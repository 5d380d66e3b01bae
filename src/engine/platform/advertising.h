#pragma once

#include <string>

#include "engine/core/ref.h"

namespace pb {

class Behaviour;

// How a shown advert ended: watched to the end, skipped, or unknown (the player left it some other way).
enum class ShowCompletionState { Completed, Skipped, Unknown };

const char* showCompletionStateName(ShowCompletionState state);

// What an advertising service tells the game. A component that asks the service for something
// implements the interface of the reports it wants; the service delivers them on the main thread at
// the start of a frame, and drops those for a component that has gone by then.
class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                  const std::string& message) = 0;
};

class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void OnShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

// A video advertising service, a World service: `world.service<Advertising>()`. Every operation
// answers later, through reports to `listener`, which must implement the matching listener interface.
class Advertising {
public:
    virtual ~Advertising() = default;

    virtual void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading,
                            Behaviour& listener) = 0;
    // A successful load readies one showing of the placement.
    virtual void Load(const std::string& placement, Behaviour& listener) = 0;
    virtual void Show(const std::string& placement, Behaviour& listener) = 0;

    // Whether the service can serve adverts at all (a player may turn them off): buttons that offer
    // one say so when it cannot.
    virtual bool available() const = 0;
};

}  // namespace pb
