#pragma once

namespace platform {
class Application;
class Scene;
}  // namespace platform

namespace game {

/// "UIGallery": every interface element on one screen (texts in several languages with markup,
/// fills, buttons in their states, a toggle, a slider, a scroll view with many rows, a fading
/// canvas group and a moving panel), for looking at and for the interface tests.
inline constexpr const char* kUIGallerySceneName = "UIGallery";
void BuildUIGalleryScene(platform::Scene& scene);
void RegisterUIGalleryScene(platform::Application& app);

}  // namespace game
