#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// Hosts a step polled once per frame on an auxiliary object, until it says it is done; then
/// the object goes.
class RoutineRunner : public platform::Component {
public:
    std::function<bool()> step;
    void Update() override;
};

/// Whether the player falls under the data-protection consent rules, asked once per installation
/// of the publisher's web service (GET "/isgdpr" on `TavrinConfig::GdprHost`), and the player's
/// answer. Runs only when the configuration uses it, starts it by itself and names a host.
///
/// The rules do not apply only when the reply is a JSON object whose `isgdpr` is the boolean
/// false; anything else (no member, null, a string, not JSON, an HTTP error, a time-out) counts as
/// applicable. The decision is stored before `onGdprBecameReady` fires.
namespace TavrinGdpr {

inline constexpr const char* kPath = "/isgdpr";
inline constexpr double kTimeoutSeconds = 5.0;
inline constexpr std::size_t kMaxReplyBytes = 16 * 1024;

/// The start-up step.
void Initialize();
bool IsInitialized();
/// Raises std::logic_error before the first decision.
bool IsGdprApplicable();
void SetIsGdprApplicable(bool value);
/// Raises std::logic_error before the first decision when no answer is stored.
bool IsTrackingAllowed();
void SetIsTrackingAllowed(bool value);
bool DidPromptForGdprConsent();
bool IsGdprResponseReady();
bool IsConsentPromptRequired();
/// One-shot: each listener hears it at most once.
platform::Event<>& onGdprBecameReady();
/// Runs `onReady` at once when the answer is known, else once when it becomes known.
void WaitForIsTrackingAllowed(std::function<void()> onReady);
/// Reads a reply body as the service's answer: false only for {"isgdpr": false}.
bool IsApplicableReply(const std::string& body);
/// The response handler (error text empty when the request succeeded).
void HandleResponse(const std::string& error, const std::string& body);

}  // namespace TavrinGdpr

}  // namespace game
