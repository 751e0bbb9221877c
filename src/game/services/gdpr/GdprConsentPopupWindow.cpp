#include "game/services/gdpr/GdprConsentPopupWindow.h"

#include "game/services/TavrinConfig.h"
#include "game/services/gdpr/TavrinGdpr.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/Resources.h"

namespace game {

namespace {
struct WindowState {
    platform::Ref<GdprConsentPopupWindow> last;
    bool isShowing = false;
};
WindowState& State() { return platform::Application::Current().Statics<WindowState>(); }
}  // namespace

void GdprConsentPopupWindow::Show(const std::string& languageCode, std::function<void(bool)> onClose) {
    WindowState& state = State();
    if (state.isShowing) return;
    state.isShowing = true;
    const std::optional<std::string> table = platform::Resources::LoadText(kTranslationsResource);
    if (!table) {
        platform::Log::Error(std::string("[GdprConsentPopupWindow] the window's translations ") +
                             kTranslationsResource + " were not found: the consent window will not show");
        return;
    }
    platform::GameObject& object = platform::GameObject::Create("GdprConsentPopupWindow(Clone)");
    platform::DontDestroyOnLoad(object);
    auto& window = object.AddComponent<GdprConsentPopupWindow>();
    window.AgeLabel = "I am 16 or older";
    window.NoButtonLabel = "No";
    window._localization = std::make_unique<Tavrin::Gdpr::Localization::LocalizationSettings>(*table);
    state.last = &window;
    window.SetLanguage(languageCode);
    window._onCloseSubscription = window.OnClose.Subscribe([onClose] {
        if (onClose) onClose(TavrinGdpr::IsTrackingAllowed());
    });
}

void GdprConsentPopupWindow::ShowIfRequired(std::function<void(bool)> onDone) {
    WindowState& state = State();
    if (state.isShowing) return;
    state.isShowing = true;
    platform::GameObject& host = platform::GameObject::Create("GdprShowIfRequired");
    platform::DontDestroyOnLoad(host);
    host.AddComponent<RoutineRunner>().step = [onDone] {
        if (!TavrinGdpr::IsInitialized()) return false;
        if (TavrinGdpr::IsConsentPromptRequired()) {
            // Cleared only to let this window open; it stays set for the rest of the run.
            State().isShowing = false;
            Show("", onDone);
        } else {
            State().isShowing = false;
            if (onDone) onDone(TavrinGdpr::IsTrackingAllowed());
        }
        return true;
    };
}

bool GdprConsentPopupWindow::IsOpen() { return State().last.Get() != nullptr; }
GdprConsentPopupWindow* GdprConsentPopupWindow::Current() { return State().last.Get(); }

void GdprConsentPopupWindow::SetLanguage(const std::string& languageCode) {
    if (!_localization) return;
    _localization->SetLanguage(languageCode);
    TitleLabel = _localization->Get("gdpr_title");
    Message1Label = _localization->Get("gdpr_message1");
    Message2Label = _localization->Get("gdpr_message2");
    PrivacyButtonLabel = _localization->Get("gdpr_privacy_button");
    YesButtonLabel = _localization->Get("gdpr_accept_button");
}

void GdprConsentPopupWindow::PrivacyButtonClicked() {
    if (const TavrinConfig* config = TavrinConfig::Instance())
        platform::Device::Current().OpenURL(config->PrivacyPolicyUrl());
}

void GdprConsentPopupWindow::YesButtonClicked() { Close(true); }
void GdprConsentPopupWindow::NoButtonClicked() { Close(false); }

void GdprConsentPopupWindow::Close(bool allowed) {
    TavrinGdpr::SetIsTrackingAllowed(allowed);
    platform::Application::Current().Destroy(GetGameObject());
    OnClose.Invoke();
}

}  // namespace game
