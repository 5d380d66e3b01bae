#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/advertising.h"

namespace pb {

template <class T>
class TypeBuilder;

// Initialises the advertising service once, when its object is created, with the game's identifier
// for the platform. Nothing waits for the initialisation: its reports are only logged.
class sdk : public Behaviour, public AdsInitializationListener {
public:
    std::string _androidGameId;
    std::string _iOsGameId;
    bool _testMode = true;
    bool _enablePerPlacementMode = true;
    std::string _gameId;

    void Awake() override { InitializeAds(); }
    void InitializeAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;

    static void describe(TypeBuilder<sdk>& t);
};

}  // namespace pb
