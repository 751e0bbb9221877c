#pragma once

#include "game/util/Singleton.h"

namespace game {

/// Asks for the games-service sign-in again from the main menu and the level-complete screen,
/// unless the player turned the games service off.
class GooglePlayManager : public PersistentSingleton<GooglePlayManager> {
public:
    /// Stored-settings int: 1 (the default) asks for sign-in, 0 does not.
    static constexpr const char* kUseGooglePlayKey = "USE_GOOGLE_PLAY";

    void EnsureAuthentication();
    /// Stores the choice to use the games service and asks for sign-in.
    void ForceAuthentication();
    /// Only stops `EnsureAuthentication` from asking again; does not sign the player out.
    void ForceSignout();

    bool FlurryStarted() const { return _flurryStarted; }

private:
    bool _flurryStarted = false;
};

}  // namespace game
