/*
 * Opens the consent window, fills its labels in the chosen language and passes the player's answer
 * to TavrinGdpr and then to the caller. ShowIfRequired waits until TavrinGdpr is initialized and
 * goes on to Show only if a prompt is needed. Show builds the window from its template, gives it
 * its translations and subscribes the caller to OnClose. Both entry points share the `isShowing`
 * flag, which closing the window does not clear, so a second window does not open in the same run.
 */
#include "game/services/gdpr/GdprConsentPopupWindow.h"

#include <algorithm>
#include <cctype>

#include "game/localization/LocalizationManager.h"
#include "game/services/TavrinConfig.h"
#include "game/services/gdpr/TavrinGdpr.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/device/Device.h"
#include "platform/storage/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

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
    platform::Templates& templates = platform::Templates::Current();
    platform::GameObject* object =
        templates.Has(kTemplateName) ? templates.Instantiate(kTemplateName) : nullptr;
    GdprConsentPopupWindow* made = object ? object->GetComponent<GdprConsentPopupWindow>() : nullptr;
    if (!made) {
        platform::Log::Error(std::string("[GdprConsentPopupWindow] the window template ") + kTemplateName +
                             " was not found: the consent window will not show");
        // The template exists but lacks the window component, so the object just made is removed
        // rather than left in the scene.
        if (object) platform::Destroy(*object);
        return;
    }
    platform::DontDestroyOnLoad(*object);
    GdprConsentPopupWindow& window = *made;
    // Must come before SetLanguage, which returns without touching a label while there are no
    // translations.
    window._localization =
        std::make_unique<Tavrin::Gdpr::Localization::LocalizationSettings>(*table, window.FontOverrides);
    state.last = &window;
    // The window speaks the language of the rest of the game (the device's, or the player's
    // choice); the device's own locale only when the game has no texts at all.
    std::string language = languageCode;
    // An explicit code from the caller wins. If the game has no current language either, the empty
    // string is passed on to the translations.
    if (language.empty()) {
        const VXLocalization::LanguageCode game = VXLocalization::LocalizationManager::CurrentLanguageCode();
        if (game != VXLocalization::LanguageCode::Undefined) language = LanguageTag(game);
    }
    window.SetLanguage(language);
    // The answer is read when the event fires, not now; Close has stored the player's choice by
    // then.
    window._onCloseSubscription = window.OnClose.Subscribe([onClose] {
        if (onClose) onClose(TavrinGdpr::IsTrackingAllowed());
    });
}

void GdprConsentPopupWindow::ShowIfRequired(std::function<void(bool)> onDone) {
    WindowState& state = State();
    if (state.isShowing) return;
    // Set while still waiting, so another Show or ShowIfRequired in the meantime returns at once
    // without a callback.
    state.isShowing = true;
    platform::GameObject& host = platform::GameObject::Create("GdprShowIfRequired");
    platform::DontDestroyOnLoad(host);
    // The step answers false until TavrinGdpr is initialized, and true once it has either opened
    // the window or called back.
    host.AddComponent<RoutineRunner>().step = [onDone] {
        if (!TavrinGdpr::IsInitialized()) return false;
        if (TavrinGdpr::IsConsentPromptRequired()) {
            // Cleared only to let this window open; it stays set for the rest of the run.
            State().isShowing = false;
            Show("", onDone);
        } else {
            // No window was opened, so the flag is released and a later Show can still open one.
            State().isShowing = false;
            if (onDone) onDone(TavrinGdpr::IsTrackingAllowed());
        }
        return true;
    };
}

std::string GdprConsentPopupWindow::LanguageTag(VXLocalization::LanguageCode code) {
    // "PT_BR" reads "pt-BR": the language in small letters, the region as it is.
    std::string tag(VXLocalization::LanguageCodeName(code));
    const std::size_t region = tag.find('_');
    // Without an underscore `region` is npos and min falls back to the length, so JA is lowered
    // whole to "ja". The cast to unsigned char is needed because tolower is undefined for negative
    // values other than EOF.
    for (std::size_t i = 0; i < std::min(region, tag.size()); ++i)
        tag[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    if (region != std::string::npos) tag[region] = '-';
    return tag;
}

// Closing does not reset `last`, so this relies on the Ref reading null once the window is
// destroyed.
bool GdprConsentPopupWindow::IsOpen() { return State().last.Get() != nullptr; }
GdprConsentPopupWindow* GdprConsentPopupWindow::Current() { return State().last.Get(); }

void GdprConsentPopupWindow::OnEnable() {
    platform::EventSystem* events = platform::EventSystem::Current();
    // Added to the window's own object, so it goes away together with the window.
    if (!events) events = &GetGameObject().AddComponent<platform::EventSystem>();
    if (FirstSelected) {
        events->SetFirstSelectedGameObject(FirstSelected);
        events->SetSelectedGameObject(FirstSelected);
    }
}

void GdprConsentPopupWindow::SetLanguage(const std::string& languageCode) {
    if (!_localization) return;
    _localization->SetLanguage(languageCode);
    SetLabel(TitleLabel, "gdpr_title");
    SetLabel(Message1Label, "gdpr_message1");
    SetLabel(Message2Label, "gdpr_message2");
    SetLabel(PrivacyButtonLabel, "gdpr_privacy_button");
    SetLabel(YesButtonLabel, "gdpr_accept_button");
    // The age note and the No button keep the template's words unless the table has them too,
    // so that a window in German does not say "No".
    if (_localization->Has(kAgeNoteId)) SetLabel(AgeLabel, kAgeNoteId);
    if (_localization->Has(kDeclineButtonId)) SetLabel(NoButtonLabel, kDeclineButtonId);
}

void GdprConsentPopupWindow::SetLabel(platform::Text* label, const std::string& id) {
    // A template may leave a label unset; it is then skipped and the others are still filled.
    if (!label) return;
    label->SetText(_localization->Get(id));
    // Looked up anew for each label after the language is set; without an override the label keeps
    // the font it has.
    if (const auto font = _localization->GetFontOverride()) label->SetFont(platform::Font::Load(font->Font));
}

void GdprConsentPopupWindow::PrivacyButtonClicked() {
    // Without a configuration there is no page to open, and the click does nothing.
    if (const TavrinConfig* config = TavrinConfig::Instance())
        platform::Device::Current().OpenURL(config->PrivacyPolicyUrl());
}

void GdprConsentPopupWindow::YesButtonClicked() { Close(true); }
void GdprConsentPopupWindow::NoButtonClicked() { Close(false); }

void GdprConsentPopupWindow::Close(bool allowed) {
    // Stored before OnClose is raised, because the subscriber made in Show reads the answer back
    // from TavrinGdpr.
    TavrinGdpr::SetIsTrackingAllowed(allowed);
    // Raised before the window goes: outside a frame it is freed at once, and the event with it.
    platform::Ref<GdprConsentPopupWindow> self(*this);
    OnClose.Invoke();
    // A handler of OnClose may have destroyed the window already. The Ref is a local, so it can be
    // checked without touching the window, and the game object is asked for only if the window
    // still exists.
    if (self.Get()) platform::Application::Current().Destroy(GetGameObject());
}

}  // namespace game
