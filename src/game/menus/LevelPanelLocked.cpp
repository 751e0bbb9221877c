#include "game/menus/LevelPanelLocked.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void LevelPanelLocked::SetQuillibarsToUnlock(int quillibars) {
    // A negative threshold shows neither picture: nothing sensible to say about it.
    if (platform::GameObject* quill = _quillibarImageGO.Get()) quill->SetActive(quillibars > 0);
    if (platform::GameObject* lock = _lockImageGO.Get()) lock->SetActive(quillibars == 0);
    if (platform::Text* text = _text.Get()) {
        text->SetText(std::to_string(quillibars));
        text->GetGameObject().SetActive(quillibars > 0);
    }
}

}  // namespace game
