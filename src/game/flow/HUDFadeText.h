#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace game {

/// A HUD text line that cross-fades from one message to the next: the old text fades out, the
/// new one fades in, each in 1/3 s of real time (also while the game is slowed or stopped).
/// An empty message fades the line out and turns its text off.
class HUDFadeText : public platform::Component {
public:
    static constexpr float kFadeRate = 3.0f;  // alpha per second of real time

    void SetParts(platform::Text* text, platform::CanvasGroup* canvasGroup);
    /// Fades to `text`, also when it is the text shown now.
    void PresentText(std::string_view text);
    void HideText();
    /// Lays `text` out once with the line's font and size at the canvas scale `pixelsPerUnit`
    /// and leaves the line as it was, so that presenting it during play makes no glyph and grows
    /// no buffer.
    void PrepareText(std::string_view text, float pixelsPerUnit);

    void Awake() override;

private:
    /// Fades out, shows `_nextText` (read when the old text is gone), fades in.
    platform::Routine Fade();

    platform::Ref<platform::Text> _text;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    std::string _nextText;
};

}  // namespace game
