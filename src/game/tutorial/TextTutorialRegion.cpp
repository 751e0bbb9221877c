/*
 * Builds the finished message of each wording once, in SetKey, so that LocalizedText is a plain
 * array lookup.
 */
#include "game/tutorial/TextTutorialRegion.h"

#include <string_view>

#include "game/localization/LocalizationManager.h"

namespace game {

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing `from` is not
    // expanded again. `from` must not be empty, since it would match at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void TextTutorialRegion::SetKey(std::string key, const Names& names) {
    _key = std::move(key);
    // Cleared before the early return, so an empty key leaves no message of the former key behind.
    for (std::string& text : _localizedTexts) text.clear();
    if (_key.empty()) return;
    for (int i = 0; i < kMessageWordingCount; ++i) {
        const auto wording = static_cast<MessageWordingEnum>(i);
        std::string& text = _localizedTexts[static_cast<std::size_t>(i)];
        // With the key "Jump", both touch wordings read "JumpTouch" and the other three
        // "JumpPress".
        text = VXLocalization::LocalizationManager::LocalizedString(
            _key + (NamesScreenHalves(wording) ? kTouchSuffix : kPressSuffix));
        const ControlNames& controls = names[static_cast<std::size_t>(i)];
        ReplaceAll(text, "#COLOR1", kColor1);
        ReplaceAll(text, "#COLOR2", kColor2);
        ReplaceAll(text, "{JUMP}", controls.jump);
        ReplaceAll(text, "{SWITCH}", controls.switchColor);
    }
}

const std::string& TextTutorialRegion::LocalizedText(MessageWordingEnum wording) const {
    return _localizedTexts[static_cast<std::size_t>(wording)];
}

}  // namespace game
