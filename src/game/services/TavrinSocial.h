#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/device/games/GamesService.h"

namespace game {

/// A sign-in back end of the social facade.
class TavrinSocialImplementation {
public:
    virtual ~TavrinSocialImplementation() = default;
    /// Interactive sign-in; calls back with success.
    virtual void SignIn(std::function<void(bool)> callback) = 0;
    /// Silent sign-in; the error text is empty on success.
    virtual void Authenticate(std::function<void(bool, const std::string&)> callback) = 0;
    /// Loads the local player's friends; calls back with success.
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    virtual bool IsAuthenticated() = 0;
};

/// The social back end over the device's games service (`platform::GamesService::Current`).
class TavrinSocialGoogleImplementation : public TavrinSocialImplementation {
public:
    /// The help page named in the error texts (a setting of the service configuration).
    static std::string CanceledErrorMessage();
    static std::string InternalErrorMessage();

    explicit TavrinSocialGoogleImplementation(bool enableDebugLog);
    void SignIn(std::function<void(bool)> callback) override;
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    bool IsAuthenticated() override;
};

/// The service framework's single entry to sign-in and friends. Its state belongs to the
/// application; main thread only.
///
/// The two-callback forms are the framework's guard: they return true when the player is
/// signed in already (and call neither callback), otherwise false, and later exactly one of the
/// two callbacks. Callers that re-run their work from the success callback re-run it at most
/// once (see `GuardedRun`), so a back end that reports success while still signed out cannot
/// make them loop.
namespace TavrinSocial {

inline constexpr const char* AutoSignInPrefKey = "TavrinSocial_AutoSignIn";
inline constexpr const char* HasAuthenticatedBeforePrefKey = "TavrinSocial_HasAuthenticatedBefore";

/// Raised by `IsAuthenticated` (below), and by a sign-in through `Authenticate` that changed the
/// outcome of the last one (after its callback), so a screen showing can reload for the player.
platform::Event<bool>& AuthenticationStatusChanged();

/// Once per application; a later call changes nothing.
void Initialize(std::shared_ptr<TavrinSocialImplementation> implementation);
bool IsInitialized();

bool ShouldAutoSignIn();
void SetShouldAutoSignIn(bool value);

void SignIn(std::function<void(bool)> callback);
bool SignIn(std::function<void()> successCallback, std::function<void()> failureCallback);
void Authenticate(std::function<void(bool)> callback);
bool Authenticate(std::function<void()> successCallback, std::function<void()> failureCallback);
/// Asks the back end; raises `AuthenticationStatusChanged` with the answer whenever it differs
/// from the outcome of the last sign-in.
bool IsAuthenticated();
/// The friends' profiles, or none.
void LoadFriends(std::function<void(std::optional<std::vector<platform::GamesPlayer>>)> callback);

bool IsSignedIn();
bool HasAuthenticatedBefore();

/// Runs `operation` once the player is signed in: at once when already, after a successful
/// sign-in otherwise (once only: a second guard that does not pass fails), `onFailure` when the
/// sign-in fails.
void GuardedRun(std::function<void()> operation, std::function<void()> onFailure);

}  // namespace TavrinSocial

}  // namespace game
