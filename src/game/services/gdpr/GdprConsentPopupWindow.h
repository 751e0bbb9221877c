#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/services/gdpr/LocalizationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// The consent window: its texts from the translations table "Gdpr/GdprLocalization.csv" in the
/// closest language, a privacy button that opens the configured page in the browser, and yes
/// and no buttons that store the answer, close the window and raise `OnClose`. At most one
/// window opens in a run.
class GdprConsentPopupWindow : public platform::Component {
public:
    static constexpr const char* kTranslationsResource = "Gdpr/GdprLocalization.csv";

    std::string TitleLabel, Message1Label, Message2Label, AgeLabel, PrivacyButtonLabel, YesButtonLabel,
        NoButtonLabel;
    platform::Event<> OnClose;

    /// Opens the window unless one is open or was opened in this run (then nothing, no callback).
    static void Show(const std::string& languageCode, std::function<void(bool trackingAllowed)> onClose);
    /// Opens the window once the decision is known and the prompt is needed; otherwise calls
    /// `onDone` with the stored answer.
    static void ShowIfRequired(std::function<void(bool trackingAllowed)> onDone);
    static bool IsOpen();
    /// The last window opened, or null.
    static GdprConsentPopupWindow* Current();

    void SetLanguage(const std::string& languageCode);
    void PrivacyButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();

private:
    void Close(bool allowed);
    std::unique_ptr<Tavrin::Gdpr::Localization::LocalizationSettings> _localization;
    platform::EventSubscription _onCloseSubscription;
};

}  // namespace game
