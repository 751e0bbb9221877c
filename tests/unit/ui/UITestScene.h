#pragma once

#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

/// A windowless application with input, the counting null renderer and one scene to put interface
/// elements in; frames are 0.02 s.
struct UITestApp {
    platform::Application app;
    platform::Scene* scene = nullptr;

    explicit UITestApp(int width = 1920, int height = 1080)
        : app(platform::ApplicationConfig{.screenWidth = width, .screenHeight = height, .echoLog = false}) {
        platform::InputModule::Install(app);
        // Counts the interface's draws, which a headless back end is not asked for.
        platform::RenderModule::Install(app, std::make_unique<platform::NullRenderBackend>());
        app.RegisterScene("UITest", [](platform::Scene&) {});
        app.LoadScene("UITest", platform::LoadSceneModeEnum::Single);
        scene = app.ActiveScene();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) app.RunFrame(0.02);
    }
    platform::NullRenderBackend& Backend() {
        return static_cast<platform::NullRenderBackend&>(platform::RenderModule::Current()->Backend());
    }
};

/// An element under `parent` with a rect transform placed by anchors, pivot, position and size.
inline platform::RectTransform& Element(const std::string& name, platform::GameObject& parent,
                                        platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                        platform::Vector2 position, platform::Vector2 size,
                                        platform::Vector2 pivot = {0.5f, 0.5f}) {
    platform::GameObject& object = platform::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

inline platform::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    platform::GameObject& object = platform::GameObject::Create(name);
    object.AddComponent<platform::RectTransform>();
    auto& canvas = object.AddComponent<platform::Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

}  // namespace testsupport
