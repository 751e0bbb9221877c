#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace game {

/// A small indicator, one per run, kept across scenes, that shows while the cloud facade saves,
/// loads or deletes: the word "SAVE", "LOAD" or "DELETE" (in the game's language) beside an icon that turns
/// by `rotationSpeed` degrees a second and blinks at `blinkSpeed`. Hidden when the operation ends. A second
/// one destroys its own object.
class TavrinCloudStatusDisplay : public platform::Component {
public:
    float rotationSpeed = 0.0f;
    float blinkSpeed = 0.0f;
    platform::Text* text = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;
    platform::Image* icon = nullptr;

    static TavrinCloudStatusDisplay* Instance();
    bool IsActive() const { return _active; }

    void Awake() override;
    void Update() override;

    void OnGameDataSaveStart();
    void OnGameDataLoadStart();
    void OnGameDataDeleteStart();
    void Hide(bool success);

private:
    void Show(const std::string& what);
    bool _active = false;
    std::vector<platform::EventSubscription> _subscriptions;
};

/// Makes the indicator (once per run) at the top right of the screen: rotation 180 degrees a
/// second, blinking at 6.
TavrinCloudStatusDisplay& MakeTavrinCloudStatusDisplay();

}  // namespace game
