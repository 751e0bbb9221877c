#include "game/flow/HUDFadeText.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr const char* kFadeRoutine = "Fade";
}

void HUDFadeText::SetParts(platform::Text* text, platform::CanvasGroup* canvasGroup) {
    _text = text;
    _canvasGroup = canvasGroup;
}

void HUDFadeText::Awake() {
    if (platform::Text* text = _text.Get()) {
        text->SetEnabled(false);
        text->SetText("");
    }
}

void HUDFadeText::PresentText(std::string_view text) {
    platform::Text* element = _text.Get();
    StopRoutine(kFadeRoutine);
    if (text.empty() && (!element || !element->Enabled())) return;
    StartRoutine(Fade(std::string(text)), kFadeRoutine);
}

void HUDFadeText::HideText() {
    StopRoutine(kFadeRoutine);
    if (platform::Text* element = _text.Get(); element && element->Enabled())
        StartRoutine(Fade(""), kFadeRoutine);
}

platform::Routine HUDFadeText::Fade(std::string text) {
    platform::Text* element = _text.Get();
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!element || !group) co_return;
    const platform::Color color = element->GetColor();
    float a = group->Alpha();
    while (a > 0.0f) {
        group->SetAlpha(a);
        a -= kFadeRate * platform::Time::UnscaledDeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    group->SetAlpha(0.0f);
    element->SetText(text);
    element->SetColor(color);
    if (text.empty()) {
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
