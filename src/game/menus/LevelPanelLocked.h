#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

/// The locked look of a level panel: the number of completed objectives the level needs, with
/// the quill picture, or a plain lock when it needs none.
class LevelPanelLocked : public platform::Component {
public:
    void Set(platform::Text* text, platform::GameObject* quillibarImage, platform::GameObject* lockImage) {
        _text = text;
        _quillibarImageGO = quillibarImage;
        _lockImageGO = lockImage;
    }

    /// Above 0: the quill picture and the number; exactly 0: the lock picture.
    void SetQuillibarsToUnlock(int quillibars);

private:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::GameObject> _quillibarImageGO;
    platform::Ref<platform::GameObject> _lockImageGO;
};

}  // namespace game
