/*
 * Changes a text line's message through one named fade routine and a shared string that holds the
 * next message. The public calls fill or clear that string and start the fade, which reads it only
 * after the old text has faded to zero. PresentText and HideText stop a running fade first, so two
 * fades never compete for the same alpha there.
 */
#include "game/flow/HUDFadeText.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr const char* kFadeRoutine = "Fade";
constexpr std::size_t kTextCapacity = 256;
}

void HUDFadeText::SetParts(platform::Text* text, platform::CanvasGroup* canvasGroup) {
    _text = text;
    _canvasGroup = canvasGroup;
}

void HUDFadeText::Awake() {
    _nextText.reserve(kTextCapacity);
    if (platform::Text* text = _text.Get()) {
        text->SetEnabled(false);
        text->SetText("");
    }
}

void HUDFadeText::PresentText(std::string_view text) {
    platform::Text* element = _text.Get();
    StopRoutine(kFadeRoutine);
    // A line whose text is already off needs no fade to become empty.
    if (text.empty() && (!element || !element->Enabled())) return;
    _nextText.assign(text);
    StartRoutine(Fade(), kFadeRoutine);
}

void HUDFadeText::HideText() {
    StopRoutine(kFadeRoutine);
    if (platform::Text* element = _text.Get(); element && element->Enabled()) {
        _nextText.clear();
        StartRoutine(Fade(), kFadeRoutine);
    }
}

void HUDFadeText::PrepareText(std::string_view text, float pixelsPerUnit) {
    platform::Text* element = _text.Get();
    if (!element || text.empty()) return;
    if (text.size() > _nextText.capacity()) _nextText.reserve(text.size());
    // This has to be a copy, because the text is overwritten next and put back afterwards.
    const std::string shown = element->GetText();
    element->SetText(text);
    element->PreferredWidth();
    element->GetMesh(pixelsPerUnit);
    element->SetText(shown);
    // A fade on a line that shows nothing ends at once; running one leaves its frame in the
    // routines' pool for the fades of play.
    if (!element->Enabled() && _canvasGroup && _canvasGroup->Alpha() <= 0.0f) {
        _nextText.clear();
        StartRoutine(Fade(), kFadeRoutine);
    }
}

platform::Routine HUDFadeText::Fade() {
    platform::Text* element = _text.Get();
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!element || !group) co_return;
    const platform::Color color = element->GetColor();
    // Starting at the current alpha instead of 1 lets a fade that replaces a stopped one go on
    // without a jump: from 0.4 it takes about 0.13 s. At 0 the loop is skipped and the text
    // changes at once.
    float a = group->Alpha();
    while (a > 0.0f) {
        group->SetAlpha(a);
        a -= kFadeRate * platform::Time::UnscaledDeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    // The step that takes the value to zero or below ends the loop before it is applied, so the
    // end value is set here.
    group->SetAlpha(0.0f);
    element->SetText(_nextText);
    element->SetColor(color);
    if (_nextText.empty()) {
        element->SetEnabled(false);
        co_return;
    }
    element->SetEnabled(true);
    a = 0.0f;
    while (a < 1.0f) {
        group->SetAlpha(a);
        a += kFadeRate * platform::Time::UnscaledDeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    group->SetAlpha(1.0f);
}

}  // namespace game
