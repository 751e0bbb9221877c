/*
 * Fetches a localized string once, at creation, swaps its colour placeholders for hex colours and
 * hands the result to the text component on the same object.
 */
#include "game/ui/LocalizedColorUIText.h"

#include "game/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

std::string LocalizedColorUIText::ReplaceColorPlaceholders(std::string text) {
    struct Placeholder {
        std::string_view name, color;
    };
    constexpr Placeholder kPlaceholders[] = {
        {"#COLOR1", "#D49911"}, {"#COLOR2", "#FF3390"}, {"#COLOR3", "#5f8db8"}};
    // The search resumes behind each inserted colour, so replaced text is not scanned again for
    // the same name. The match is case-sensitive.
    for (const Placeholder& p : kPlaceholders)
        for (std::size_t at = text.find(p.name); at != std::string::npos;
             at = text.find(p.name, at + p.color.size()))
            text.replace(at, p.name.size(), p.color);
    return text;
}

void LocalizedColorUIText::Awake() {
    using VXLocalization::LocalizationManager;
    platform::Text* text = GetGameObject().GetComponent<platform::Text>();
    if (!text) return;
    text->SetText(ReplaceColorPlaceholders(LocalizationManager::LocalizedString(_key)));
    // Without a language font the text keeps the one it has.
    if (auto font = LocalizationManager::CurrentLanguageFont()) text->SetFont(std::move(font));
}

}  // namespace game
