/*
 * Runs sign-in and friends requests through one application-wide state and the back end handed to
 * Initialize; a back end over the device's games service is defined here too. Initialize has to
 * come first: until a back end is stored, requests report failure. A request asks the back end
 * whether the player is already authenticated before it starts a sign-in, and the answer updates
 * the shared flags before the caller's callback runs. Work that needs a signed-in player goes
 * through GuardedRun, as LoadFriends does.
 */
#include "game/services/TavrinSocial.h"

#include "game/services/TavrinConfig.h"
#include "game/services/TavrinHelper.h"
#include "platform/core/Application.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

// `isAuthenticated` records the last answer to Authenticate and is what changes are measured
// against. `isSignedIn` is also written by SignIn and starts from a stored flag, so it can be true
// before the back end has answered; call IsAuthenticated to ask the back end itself.
struct SocialState {
    platform::Event<bool> authenticationStatusChanged;
    std::shared_ptr<TavrinSocialImplementation> implementation;
    bool isInitialized = false;
    bool isAuthenticated = false;
    bool shouldAutoSignIn = false;
    bool isSignedIn = false;
    bool hasAuthenticatedBefore = false;
    platform::EventSubscription resume;
    bool debugLogConfigured = false;
};

SocialState& State() { return platform::Application::Current().Statics<SocialState>(); }

// Without a configuration the address is empty, and the error texts simply end after "info: ".
std::string HelpUrl() {
    const TavrinConfig* config = TavrinConfig::Instance();
    return config ? config->SocialHelpUrl() : std::string();
}

}  // namespace

std::string TavrinSocialGoogleImplementation::CanceledErrorMessage() {
    return "Canceled. See here for more info: " + HelpUrl();
}
std::string TavrinSocialGoogleImplementation::InternalErrorMessage() {
    return "Internal error. See here for more info: " + HelpUrl();
}

TavrinSocialGoogleImplementation::TavrinSocialGoogleImplementation(bool enableDebugLog) {
    SocialState& state = State();
    // The flag sits in the application's state and not in the object, so a second back end
    // constructed in the same application skips the set-up and activation.
    if (state.debugLogConfigured) return;
    state.debugLogConfigured = true;
    platform::GamesService& service = platform::GamesService::Current();
    service.SetDebugLog(enableDebugLog);
    service.SetDebugLog(true);
    service.Activate();
}

void TavrinSocialGoogleImplementation::SignIn(std::function<void(bool)> callback) {
    // Already signed in: answer with the service's own state rather than never.
    if (TavrinSocial::IsSignedIn()) {
        if (callback) callback(platform::GamesService::Current().IsAuthenticated());
        return;
    }
    // False asks for the interactive sign-in, where Authenticate passes true for the silent one.
    platform::GamesService::Current().Authenticate(false, [callback](platform::SignInStatusEnum status) {
        if (status == platform::SignInStatusEnum::Success) TavrinSocial::SetShouldAutoSignIn(true);
        if (status == platform::SignInStatusEnum::Canceled) TavrinSocial::SetShouldAutoSignIn(false);
        if (callback) callback(status == platform::SignInStatusEnum::Success);
    });
}

void TavrinSocialGoogleImplementation::Authenticate(std::function<void(bool, const std::string&)> callback) {
    platform::GamesService::Current().Authenticate(true, [callback](platform::SignInStatusEnum status) {
        switch (status) {
            case platform::SignInStatusEnum::Success:
                // The callback goes first because the facade's wrapper sets `isSignedIn` in it. If
                // the next line then switches the preference from off to on, the SignIn it starts
                // finds the player signed in and answers from the service instead of asking again.
                if (callback) callback(true, "");
                TavrinSocial::SetShouldAutoSignIn(true);
                return;
            case platform::SignInStatusEnum::Canceled:
                // Switched off before the caller hears, so a cancelled player is not signed in
                // again at the next unpause.
                TavrinSocial::SetShouldAutoSignIn(false);
                if (callback) callback(false, CanceledErrorMessage());
                return;
            // The auto sign-in preference is left as it was, so if it is on, the next unpause
            // tries again.
            case platform::SignInStatusEnum::InternalError:
                break;
        }
        // Any other status counts as an internal error, so the caller always hears back.
        if (callback) callback(false, InternalErrorMessage());
    });
}

void TavrinSocialGoogleImplementation::LoadFriends(std::function<void(bool)> callback) {
    platform::GamesService& service = platform::GamesService::Current();
    switch (service.LastFriendsLoadStatus()) {
        case platform::FriendsStatusEnum::ResolutionRequired:
            // Once access is granted the whole method runs again and reads the status afresh. The
            // lambda holds a bare `this`, so the back end must still exist when the player
            // answers; the shared state's pointer keeps it alive.
            service.RequestFriendsAccess([this, callback](bool granted) {
                if (granted)
                    LoadFriends(callback);
                else if (callback)
                    callback(false);
            });
            return;
        case platform::FriendsStatusEnum::NotAuthorized:
            if (callback) callback(false);
            return;
        default:
            // The loaded profiles are dropped here, since the interface passes on only whether the
            // load worked.
            service.LoadFriends([callback](bool ok, std::vector<platform::GamesPlayer>) {
                if (callback) callback(ok);
            });
    }
}

bool TavrinSocialGoogleImplementation::IsAuthenticated() {
    return platform::GamesService::Current().IsAuthenticated();
}

namespace TavrinSocial {

platform::Event<bool>& AuthenticationStatusChanged() { return State().authenticationStatusChanged; }

void Initialize(std::shared_ptr<TavrinSocialImplementation> implementation) {
    SocialState& state = State();
    if (state.isInitialized) return;
    state.isInitialized = true;
    state.implementation = std::move(implementation);
    // The back end and `isInitialized` must be set before this point, because the sign-in started
    // from here reaches the back end through them. The default of 1 turns auto sign-in on when
    // nothing has been stored yet.
    SetShouldAutoSignIn(platform::StoredSettings::GetInt(AutoSignInPrefKey, 1) == 1);
    const bool before = platform::StoredSettings::GetInt(HasAuthenticatedBeforePrefKey, 0) == 1;
    state.hasAuthenticatedBefore = before;
    state.isSignedIn = before;
    if (state.shouldAutoSignIn) SignIn(std::function<void(bool)>());
    // Start-up uses the interactive SignIn, a return from pause the silent Authenticate. The
    // preference is read at each unpause, so a change made during the run takes effect.
    state.resume = TavrinHelper::ApplicationUnpaused().Subscribe([] {
        if (ShouldAutoSignIn()) Authenticate(std::function<void(bool)>());
    });
}

bool IsInitialized() { return State().isInitialized; }

bool ShouldAutoSignIn() { return State().shouldAutoSignIn; }

void SetShouldAutoSignIn(bool value) {
    SocialState& state = State();
    // Compared with the old value, so this must stay above the assignment. Going from off to on
    // with a back end present starts a sign-in; setting true again only rewrites the preference.
    if (value && !state.shouldAutoSignIn && state.implementation)
        state.implementation->SignIn([](bool success) { State().isSignedIn = success; });
    state.shouldAutoSignIn = value;
    platform::StoredSettings::SetInt(AutoSignInPrefKey, value ? 1 : 0);
}

bool IsAuthenticated() {
    SocialState& state = State();
    if (!state.isInitialized || !state.implementation) return false;
    const bool answer = state.implementation->IsAuthenticated();
    // The answer is not recorded here. With a recorded outcome of false and a back end that says
    // true, the event is raised with true and the record stays false until Authenticate writes it.
    if (answer != state.isAuthenticated) state.authenticationStatusChanged.Invoke(answer);
    return answer;
}

void SignIn(std::function<void(bool)> callback) {
    if (IsAuthenticated()) {
        if (callback) callback(true);
        return;
    }
    SocialState& state = State();
    if (!state.implementation) {
        if (callback) callback(false);
        return;
    }
    // Only `isSignedIn` is updated on this path; `isAuthenticated` keeps the last outcome of
    // Authenticate, so the next IsAuthenticated call can report the difference through the event.
    state.implementation->SignIn([callback](bool success) {
        State().isSignedIn = success;
        if (callback) callback(success);
    });
}

bool SignIn(std::function<void()> successCallback, std::function<void()> failureCallback) {
    // True means the caller goes on by itself, so neither callback may run in this case.
    if (IsAuthenticated()) return true;
    SignIn([successCallback, failureCallback](bool success) {
        if (success && successCallback) successCallback();
        if (!success && failureCallback) failureCallback();
    });
    return false;
}

void Authenticate(std::function<void(bool)> callback) {
    SocialState& state = State();
    if (!state.isInitialized || !state.implementation) {
        if (callback) callback(false);
        return;
    }
    if (IsAuthenticated()) {
        if (callback) callback(true);
        return;
    }
    state.implementation->Authenticate([callback](bool success, const std::string&) {
        SocialState& s = State();
        // Worked out before the record is overwritten. After a recorded false, a success gives
        // true and raises the event; a second success in a row gives false and stays quiet.
        const bool changed = s.isAuthenticated != success;
        s.isAuthenticated = success;
        s.isSignedIn = success;
        if (success) s.hasAuthenticatedBefore = true;
        if (callback) callback(s.isAuthenticated);
        // A sign-in made while a screen shows is heard, so the screen can show the player's data.
        if (changed) State().authenticationStatusChanged.Invoke(success);
    });
}

bool Authenticate(std::function<void()> successCallback, std::function<void()> failureCallback) {
    if (IsAuthenticated()) return true;
    Authenticate([successCallback, failureCallback](bool success) {
        if (success && successCallback) successCallback();
        if (!success && failureCallback) failureCallback();
    });
    return false;
}

void LoadFriends(std::function<void(std::optional<std::vector<platform::GamesPlayer>>)> callback) {
    SocialState& state = State();
    if (!state.isInitialized || !state.implementation) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The second function covers a sign-in that fails; a failed load after a good sign-in is
    // answered inside the first. Both give the caller nullopt, while an empty list means that the
    // load worked.
    GuardedRun(
        [callback] {
            State().implementation->LoadFriends([callback](bool ok) {
                if (!callback) return;
                if (!ok) return callback(std::nullopt);
                // A local profile has no friends; a service with friends lists them here.
                callback(std::vector<platform::GamesPlayer>{});
            });
        },
        [callback] {
            if (callback) callback(std::nullopt);
        });
}

bool IsSignedIn() { return State().isSignedIn; }
bool HasAuthenticatedBefore() { return State().hasAuthenticatedBefore; }

void GuardedRun(std::function<void()> operation, std::function<void()> onFailure) {
    // Three outcomes: true when the player is already signed in, with neither callback called;
    // otherwise false, with the success or the failure callback run. Without a back end the
    // failure callback runs before this call returns.
    const bool ready = Authenticate(
        [operation, onFailure] {
            // Re-run once: a back end that said yes but is still signed out does not loop.
            if (IsAuthenticated())
                operation();
            else if (onFailure)
                onFailure();
        },
        onFailure);
    // A back end may answer before Authenticate returns. The success callback has then already run
    // the operation, and `ready` is false, so it does not run twice.
    if (ready) operation();
}

}  // namespace TavrinSocial

}  // namespace game
