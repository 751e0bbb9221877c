#include "game/data/GooglePlayManager.h"

#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace game {

void GooglePlayManager::EnsureAuthentication() {
    platform::Log::Info("[Kelvormand] Ensuring Authentication!");
    if (!_flurryStarted) {
        platform::Log::Info("[Kelvormand] starting flurry!");
        _flurryStarted = true;
    }
    if (platform::StoredSettings::GetInt(kUseGooglePlayKey, 1) == 1) {
        // Here the games service's silent sign-in is asked for when the player is not signed in;
        // without a games service in this build the player is never signed in and there is no
        // one to ask.
    }
}

void GooglePlayManager::ForceAuthentication() {
    platform::StoredSettings::SetInt(kUseGooglePlayKey, 1);
    EnsureAuthentication();
}

void GooglePlayManager::ForceSignout() { platform::StoredSettings::SetInt(kUseGooglePlayKey, 0); }

}  // namespace game
