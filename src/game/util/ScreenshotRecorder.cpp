/*
 * Requests screenshots from Update according to the recording type, once Start has prepared the
 * folder and the frame counter. The pause key is handled after any capture and works with every
 * recording type.
 */
#include "game/util/ScreenshotRecorder.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

namespace game {

std::string ScreenshotRecorder::FileName(const std::string& folder, int frame) {
    char name[32];
    // The number is padded to at least four digits: frame 7 gives "0007 shot.png".
    std::snprintf(name, sizeof name, "%04d shot.png", frame);
    return folder + "/" + name;
}

void ScreenshotRecorder::Start() {
    if (_settings.recordingType == RecordingType::Sequence)
        platform::Time::SetCaptureFrameRate(_settings.frameRate);
    // With an error code passed in, a failure to make the folder is logged and does not throw.
    std::error_code error;
    std::filesystem::create_directories(_settings.folder, error);
    if (error)
        platform::Log::Error("[ScreenshotRecorder] cannot make " + _settings.folder + ": " + error.message());
    _counter = _settings.interval;
    platform::Log::Warning("Screenshot capturing is enabled.");
}

void ScreenshotRecorder::Capture() {
    ++_shots;
    platform::Screenshot::CaptureScreenshot(FileName(_settings.folder, platform::Time::FrameCount()), {},
                                            _settings.superSize);
}

void ScreenshotRecorder::Update() {
    switch (_settings.recordingType) {
        case RecordingType::Sequence:
            Capture();
            break;
        case RecordingType::DeleteForScreenshot:
            if (platform::Input::GetKeyDown(platform::KeyCodeEnum::Delete)) Capture();
            break;
        case RecordingType::Interval:
            // With an interval of 20 the counter reaches 0 after 20 updates and update 21
            // captures. The reset value is lowered in that same update, so the next capture comes
            // at update 41.
            if (_counter == 0) {
                Capture();
                _counter = _settings.interval;
            }
            break;
    }
    if (_counter > 0) --_counter;
    if (_settings.pauseWithPButton && platform::Input::GetKeyDown(platform::KeyCodeEnum::P)) {
        if (!_paused) {
            // The scale is read only on entering the pause; read during it, the value would be the
            // 0 set here and time would not resume.
            _storedTimeScale = platform::Time::TimeScale();
            platform::Time::SetTimeScale(0.0f);
        } else {
            platform::Time::SetTimeScale(_storedTimeScale);
        }
        _paused = !_paused;
    }
}

}  // namespace game
