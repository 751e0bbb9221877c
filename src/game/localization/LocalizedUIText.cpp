/*
 * Fills in an interface label once, as its component awakes: one variant looks up its key and then
 * applies the language's font, the other touches only the font. A key set after Awake has run
 * changes nothing on screen.
 */
#include "game/localization/LocalizedUIText.h"

#include "game/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game::VXLocalization {

void LocalizedUIText::Awake() {
    auto* text = GetGameObject().GetComponent<platform::Text>();
    if (!text) return;
    text->SetText(LocalizationManager::LocalizedString(_key));
    // Without a font for the language, the text element keeps the one it has.
    if (auto font = LocalizationManager::CurrentLanguageFont()) text->SetFont(std::move(font));
}

void LocalizedUITextFont::Awake() {
    auto* text = GetGameObject().GetComponent<platform::Text>();
    if (!text) return;
    if (auto font = LocalizationManager::CurrentLanguageFont()) text->SetFont(std::move(font));
}

}  // namespace game::VXLocalization
