#include "game/tutorial/TextTutorialRegion.h"

#include <string_view>

#include "game/localization/LocalizationManager.h"

namespace game {

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void TextTutorialRegion::SetKey(std::string key, const KeyNames& keyNames) {
    _key = std::move(key);
    _localizedText.clear();
    if (_key.empty()) return;
    _localizedText = VXLocalization::LocalizationManager::LocalizedString(_key);
    ReplaceAll(_localizedText, "#COLOR1", kColor1);
    ReplaceAll(_localizedText, "#COLOR2", kColor2);
    ReplaceAll(_localizedText, "{JUMP}", keyNames.jump);
    ReplaceAll(_localizedText, "{SWITCH}", keyNames.switchColor);
}

}  // namespace game
