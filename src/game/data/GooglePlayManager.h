#pragma once

#include "game/util/Singleton.h"

namespace game {

/// Asks for the games-service sign-in again from the main menu and the level-complete screen,
/// unless the player turned the games service off. This build has no games service, so the
/// sign-in request itself is a no-op; the stored choice is kept all the same.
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
