/*
 * Each frame adds to a count and to a sum of unscaled time while a scaled countdown runs; when
 * that ends, Update writes their quotient to the text component cached by Awake and restarts all
 * three.
 */
#include "game/ui/FPSText.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void FPSText::Awake() {
    _text = GetGameObject().GetComponent<platform::Text>();
    _buffer.reserve(32);
}

void FPSText::Start() { _timeleft = _updateInterval; }

void FPSText::Update() {
    _timeleft -= platform::Time::DeltaTime();
    _accum += platform::Time::UnscaledDeltaTime();
    ++_frames;
    if (_timeleft > 0.0f) return;
    // Guards the division: with no real time summed the old text stays, but the interval still
    // restarts below.
    if (_accum > 0.0f)
        if (platform::Text* text = _text.Get()) {
            char line[32];
            std::snprintf(line, sizeof line, "%.2f FPS",
                          static_cast<double>(_frames) / static_cast<double>(_accum));
            _buffer.assign(line);
            text->SetText(_buffer);
        }
    _accum = 0.0f;
    _frames = 0;
    _timeleft = _updateInterval;
}

}  // namespace game
