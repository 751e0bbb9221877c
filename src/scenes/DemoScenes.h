#pragma once

namespace platform {
class Application;
}

namespace game {

/// Registers the kiosk demo's start screen ("Demo", and "MobileDemo" with the phone's
/// four-finger watcher) and the beta test's ("Betatest"). The demo menu's watcher follows the
/// build mode's demo type in "Demo".
void RegisterDemoScenes(platform::Application& app);

}  // namespace game
