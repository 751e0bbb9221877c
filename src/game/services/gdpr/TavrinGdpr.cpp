/*
 * Decides whether the consent rules apply, keeps that decision and the player's answer in the
 * stored settings, and tells listeners once both questions are settled. `Initialize` reuses a
 * stored decision or starts a request that a `RoutineRunner` polls until `HandleResponse` can take
 * the result. The setters store first and then try to fire; `Fire` lets that happen once per
 * `GdprState`. The readiness queries read the stored keys afresh at each call, so the settings
 * hold the truth and the state holds just the progress.
 */
#include "game/services/gdpr/TavrinGdpr.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "game/services/TavrinConfig.h"
#include "game/services/gdpr/GdprConsentPopupWindow.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/StoredSettings.h"

namespace game {

void RoutineRunner::Update() {
    if (step && step()) {
        // Dropping the step releases what it captured, and a further `Update` before the object is
        // gone finds nothing to run.
        step = nullptr;
        platform::Application::Current().Destroy(GetGameObject());
    }
}

namespace TavrinGdpr {

namespace {

// Progress of the running application, not stored: `fired` latches after the first notification,
// and `waiting` holds the callbacks that came too early.
struct GdprState {
    bool isInitialized = false;
    bool fired = false;
    platform::Event<> ready;
    std::vector<std::function<void()>> waiting;
};

GdprState& State() { return platform::Application::Current().Statics<GdprState>(); }

constexpr const char* kNotReady = "[TavrinGDPR] Cannot check consent until after initialization is complete";

void Store(const char* key, bool value) {
    platform::StoredSettings::SetInt(key, value ? 1 : 0);
    platform::StoredSettings::Save();
}

// The latch is set before anything is called, so a listener that leads back here returns at once.
// Event listeners run before the waiting callbacks, and the swap empties the shared list first, so
// callbacks cannot disturb the loop by changing it.
void Fire() {
    GdprState& state = State();
    if (state.fired) return;
    state.fired = true;
    state.ready.Invoke();
    std::vector<std::function<void()>> waiting;
    waiting.swap(state.waiting);
    for (auto& callback : waiting) callback();
}

void FireIfReady() {
    if (IsGdprResponseReady()) Fire();
}

}  // namespace

void Initialize() {
    const TavrinConfig* config = TavrinConfig::Instance();
    if (!config || !config->UsesTavrinGDPR() || !config->AutoInitializeTavrinGDPR() ||
        config->GdprHost().empty())
        return;
    // A decision from an earlier run is final here: no request is sent.
    if (platform::StoredSettings::HasKey(TavrinConfig::m_IsGDPRApplicableKey)) {
        State().isInitialized = true;
        FireIfReady();
        return;
    }
    platform::GameObject& host = platform::GameObject::Create("TavrinGdprRoutineRunner");
    platform::DontDestroyOnLoad(host);
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpRequest::Get(config->GdprHost(), kPath, kTimeoutSeconds, kMaxReplyBytes);
    // The step shares ownership of the request and so keeps it alive between frames. The host
    // object must survive scene loads, or the polling would end without a decision.
    host.AddComponent<RoutineRunner>().step = [request] {
        if (!request->IsDone()) return false;
        HandleResponse(request->Error(), request->Body());
        return true;
    };
}

bool IsApplicableReply(const std::string& body) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // treats as applicable.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return true;
    const auto it = reply.find("isgdpr");
    return it == reply.end() || !it->is_boolean() || it->get<bool>();
}

void HandleResponse(const std::string& error, const std::string& body) {
    bool applicable = true;
    if (!error.empty())
        platform::Log::Error("[TavrinGDPR] isgdpr failed: " + error);
    else {
        applicable = IsApplicableReply(body);
        if (applicable && body.find("\"isgdpr\"") == std::string::npos)
            platform::Log::Error("[TavrinGDPR] the reply to isgdpr is not an answer; the rules apply");
    }
    // The decision is stored, and the module initialised, before anything can fire.
    Store(TavrinConfig::m_IsGDPRApplicableKey, applicable);
    State().isInitialized = true;
    // With `applicable` false and no earlier answer, this call stores consent and already fires;
    // the call after it then does nothing. With an earlier answer it does not fire, and the call
    // after it does.
    SetIsGdprApplicable(applicable);
    FireIfReady();
}

bool IsInitialized() { return State().isInitialized; }

bool IsGdprApplicable() {
    if (!platform::StoredSettings::HasKey(TavrinConfig::m_IsGDPRApplicableKey))
        throw std::logic_error(kNotReady);
    return platform::StoredSettings::GetInt(TavrinConfig::m_IsGDPRApplicableKey) != 0;
}

// When the rules do not apply, tracking is stored as allowed, replacing any earlier answer. When
// they apply, either a configured denial is stored at once or the window is shown and the answer
// stays open.
void SetIsGdprApplicable(bool value) {
    Store(TavrinConfig::m_IsGDPRApplicableKey, value);
    const TavrinConfig* config = TavrinConfig::Instance();
    if (!value) {
        SetIsTrackingAllowed(true);
    } else if (config && config->DenyGDPROnRegion()) {
        SetIsTrackingAllowed(false);
    } else {
        GdprConsentPopupWindow::Show("", {});
    }
}

// A stored answer takes precedence. Without one, tracking is allowed just where the rules do not
// apply.
bool IsTrackingAllowed() {
    if (platform::StoredSettings::HasKey(TavrinConfig::m_GDPRConsentKey))
        return platform::StoredSettings::GetInt(TavrinConfig::m_GDPRConsentKey) != 0;
    return !IsGdprApplicable();
}

void SetIsTrackingAllowed(bool value) {
    // Must be read before `Store`, which creates the key. Changing an existing answer therefore
    // fires nothing.
    const bool existed = platform::StoredSettings::HasKey(TavrinConfig::m_GDPRConsentKey);
    Store(TavrinConfig::m_GDPRConsentKey, value);
    // Fired by the response handler once everything is stored; later answers fire here.
    if (!existed && State().isInitialized) FireIfReady();
}

bool DidPromptForGdprConsent() { return platform::StoredSettings::HasKey(TavrinConfig::m_GDPRConsentKey); }

// The order matters: `IsGdprApplicable` throws without a stored decision, and `isInitialized` is
// set only where one exists.
bool IsGdprResponseReady() { return IsInitialized() && (!IsGdprApplicable() || DidPromptForGdprConsent()); }

bool IsConsentPromptRequired() {
    if (!IsInitialized()) {
        platform::Log::Error(
            "[TavrinGDPR] IsConsentPromptRequired was checked before initialization was complete.");
        return false;
    }
    return IsGdprApplicable() && !DidPromptForGdprConsent();
}

platform::Event<>& onGdprBecameReady() { return State().ready; }

// The callback may run inside this call, before it returns. Otherwise it waits for `Fire`; an
// empty function is dropped.
void WaitForIsTrackingAllowed(std::function<void()> onReady) {
    if (!onReady) return;
    if (IsGdprResponseReady()) return onReady();
    State().waiting.push_back(std::move(onReady));
}

}  // namespace TavrinGdpr

}  // namespace game
