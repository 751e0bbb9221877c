/*
 * Steps through the shipped languages in a ring, storing each step at once and redrawing the name
 * and the note. Start must run first, since it fills the list and finds the starting index; merely
 * opening the row stores nothing.
 */
#include "game/menus/LanguageSelector.h"

#include <algorithm>

#include "game/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

using VXLocalization::LanguageCode;
using VXLocalization::LocalizationManager;

void LanguageSelector::SetParts(const Parts& parts) {
    _previous = parts.previous;
    _next = parts.next;
    _name = parts.name;
    _note = parts.nextStartNote;
}

void LanguageSelector::Start() {
    _languages = LocalizationManager::ShippedLanguages();
    // A stored choice wins over the running language, so a change made earlier in this run still
    // shows when the row is opened again.
    const LanguageCode shown =
        LocalizationManager::StoredLanguage().value_or(LocalizationManager::CurrentLanguageCode());
    auto at = std::find(_languages.begin(), _languages.end(), shown);
    // A language missing from the shipped list falls back to the first entry.
    _index = at == _languages.end() ? 0 : static_cast<int>(at - _languages.begin());
    if (platform::Button* previous = _previous.Get())
        _previousClick = previous->OnClick().Subscribe([this] { Step(-1); });
    if (platform::Button* next = _next.Get()) _nextClick = next->OnClick().Subscribe([this] { Step(1); });
    Show();
}

void LanguageSelector::OnDestroy() {
    // The click handlers capture this, so they must not outlive the component.
    _previousClick.Reset();
    _nextClick.Reset();
}

LanguageCode LanguageSelector::Chosen() const {
    if (_languages.empty()) return LanguageCode::Undefined;
    return _languages[static_cast<std::size_t>(_index)];
}

void LanguageSelector::Step(int direction) {
    if (_languages.empty()) return;
    const int count = static_cast<int>(_languages.size());
    // The added count keeps the index from going negative: with 5 languages, stepping back from 0
    // gives -1 % 5 = -1, then 4.
    _index = ((_index + direction) % count + count) % count;
    LocalizationManager::StoreLanguage(Chosen());
    Show();
}

void LanguageSelector::Show() {
    const LanguageCode chosen = Chosen();
    if (platform::Text* name = _name.Get()) name->SetText(LocalizationManager::NativeLanguageName(chosen));
    if (platform::GameObject* note = _note.Get())
        note->SetActive(chosen != LanguageCode::Undefined &&
                        chosen != LocalizationManager::CurrentLanguageCode());
}

}  // namespace game
