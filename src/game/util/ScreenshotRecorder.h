#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

/// A testing aid that saves screenshots of the running game into a folder: every frame
/// (`Sequence`, at a fixed capture frame rate), when Delete goes down (`DeleteForScreenshot`),
/// or every `interval` frames (`Interval`). P can toggle a pause that stops time and restores
/// the time scale it found. Files are "<folder>/0001 shot.png" by frame count, `superSize` times
/// the window's width and height.
class ScreenshotRecorder : public platform::Component {
public:
    enum class RecordingType { Sequence = 0, DeleteForScreenshot = 1, Interval = 2 };

    struct Settings {
        std::string folder = "ScreenshotFolder";
        int frameRate = 60;
        int interval = 20;
        RecordingType recordingType = RecordingType::DeleteForScreenshot;
        int superSize = 1;
        bool pauseWithPButton = true;
    };
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    /// The file name of frame `frame` in `folder`.
    static std::string FileName(const std::string& folder, int frame);
    int ShotsRequested() const { return _shots; }

    void Start() override;
    void Update() override;

private:
    void Capture();

    Settings _settings;
    int _counter = 0;
    int _shots = 0;
    bool _paused = false;
    float _storedTimeScale = 1.0f;
};

}  // namespace game
