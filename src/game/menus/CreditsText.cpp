/*
 * Assembles the credits as one rich-text string when the component starts, then sizes the text's
 * rectangle to it. The headings come from the string tables, the bodies as they were handed in.
 */
#include "game/menus/CreditsText.h"

#include "game/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using VXLocalization::LocalizationManager;

std::string CreditsText::Build() const {
    std::string text = LocalizationManager::LocalizedString("CreditsTitle");
    text += "\n\n";
    for (std::size_t i = 0; i < kSectionKeys.size(); ++i) {
        text += LocalizationManager::Format("<color=#000000><size=35>{0}</size></color>\n",
                                            {LocalizationManager::LocalizedString(kSectionKeys[i])});
        // Only the last body gets a size tag; the others use the element's own size.
        if (i + 1 == kSectionKeys.size())
            text += "<size=35>" + _bodies[i] + "</size>";
        else
            text += _bodies[i];
    }
    return text;
}

void CreditsText::Start() {
    platform::Text* text = _text.Get();
    if (!text) return;
    text->SetText(Build());
    // The height can be asked for only after the text is set, since it depends on the content.
    if (auto* rect = text->GetGameObject().GetComponent<platform::RectTransform>())
        rect->SetSizeWithCurrentAnchors(platform::RectTransform::AxisEnum::Vertical, text->PreferredHeight());
}

}  // namespace game
