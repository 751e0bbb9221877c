#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/localization/LanguageCode.h"
#include "game/services/gdpr/LocalizationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

/// The consent window, made from the template "GdprConsentPopupWindow": its texts from the
/// translations table "Gdpr/GdprLocalization.csv" in the closest language (in the font a
/// language's override names; without a language given, the one the game's texts are in), a privacy button
/// that opens the configured page in the browser, and yes and no buttons that store the answer, close the
/// window and raise `OnClose`. The age note and the No button keep the template's texts. At most one window
/// opens in a run.
class GdprConsentPopupWindow : public platform::Component {
public:
    static constexpr const char* kTranslationsResource = "Gdpr/GdprLocalization.csv";
    static constexpr const char* kTemplateName = "GdprConsentPopupWindow";
    /// Optional rows of the table for the two texts the template authors.
    static constexpr const char* kAgeNoteId = "gdpr_age_note";
    static constexpr const char* kDeclineButtonId = "gdpr_decline_button";

    // Set by the template.
    platform::Text* TitleLabel = nullptr;
    platform::Text* Message1Label = nullptr;
    platform::Text* Message2Label = nullptr;
    platform::Text* AgeLabel = nullptr;
    platform::Text* PrivacyButtonLabel = nullptr;
    platform::Text* YesButtonLabel = nullptr;
    platform::Text* NoButtonLabel = nullptr;
    std::vector<Tavrin::Gdpr::Localization::FontOverride> FontOverrides;
    /// Selected when the window opens, for keys and controllers.
    platform::GameObject* FirstSelected = nullptr;
    void KeepSubscription(platform::EventSubscription subscription) {
        _kept.push_back(std::move(subscription));
    }

    platform::Event<> OnClose;

    /// Opens the window unless one is open or was opened in this run (then nothing, no callback).
    static void Show(const std::string& languageCode, std::function<void(bool trackingAllowed)> onClose);
    /// Opens the window once the decision is known and the prompt is needed; otherwise calls
    /// `onDone` with the stored answer.
    static void ShowIfRequired(std::function<void(bool trackingAllowed)> onDone);
    static bool IsOpen();
    /// The table's column tag of one of the game's languages: "pt-BR" for PT_BR, "ja" for JA.
    static std::string LanguageTag(VXLocalization::LanguageCode code);
    /// The last window opened, or null.
    static GdprConsentPopupWindow* Current();

    /// Without an event system in the scene the window brings its own, so its buttons work.
    void OnEnable() override;

    void SetLanguage(const std::string& languageCode);
    const Tavrin::Gdpr::Localization::LocalizationSettings* Localization() const {
        return _localization.get();
    }
    void PrivacyButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();

private:
    void Close(bool allowed);
    void SetLabel(platform::Text* label, const std::string& id);
    std::unique_ptr<Tavrin::Gdpr::Localization::LocalizationSettings> _localization;
    platform::EventSubscription _onCloseSubscription;
    std::vector<platform::EventSubscription> _kept;
};

}  // namespace game
