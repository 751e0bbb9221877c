/*
 * Starts a sign-in to the games service when the stored setting allows it and nobody is signed in
 * yet.
 */
#include "game/data/GooglePlayManager.h"

#include "game/services/TavrinSocial.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace game {

void GooglePlayManager::EnsureAuthentication() {
    platform::Log::Info("[Kelvormand] Ensuring Authentication!");
    if (!_flurryStarted) {
        platform::Log::Info("[Kelvormand] starting flurry!");
        _flurryStarted = true;
    }
    if (platform::StoredSettings::GetInt(kUseGooglePlayKey, 1) == 1 && !TavrinSocial::IsSignedIn())
        TavrinSocial::Authenticate(std::function<void(bool)>());
}

void GooglePlayManager::ForceAuthentication() {
    // Must be stored before the call below, which reads it: a 0 left by ForceSignout would
    // otherwise skip the sign-in.
    platform::StoredSettings::SetInt(kUseGooglePlayKey, 1);
    EnsureAuthentication();
}

void GooglePlayManager::ForceSignout() { platform::StoredSettings::SetInt(kUseGooglePlayKey, 0); }

}  // namespace game
