#pragma once

#include <vector>

#include "game/localization/LanguageCode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

/// The settings' language row: the shipped languages by their own names, stepped through with
/// a previous and a next button. The choice is stored at once and applies at the next start (a
/// run keeps one language); the note below the row shows while the choice differs from the
/// language of this run.
class LanguageSelector : public platform::Component {
public:
    struct Parts {
        platform::Button* previous = nullptr;
        platform::Button* next = nullptr;
        platform::Text* name = nullptr;
        platform::GameObject* nextStartNote = nullptr;
    };
    /// Set before the object wakes.
    void SetParts(const Parts& parts);

    void Step(int direction);
    VXLocalization::LanguageCode Chosen() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Show();

    platform::Ref<platform::Button> _previous, _next;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::GameObject> _note;
    std::vector<VXLocalization::LanguageCode> _languages;
    int _index = 0;
    platform::EventSubscription _previousClick, _nextClick;
};

}  // namespace game
