#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

enum class LoadSceneModeEnum { Single, Additive };

/// A loaded scene: a named set of scene objects, owned by the application.
class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    /// Creates a root object in this scene.
    GameObject& CreateObject(std::string name);

private:
    friend class Application;
    friend class GameObject;

    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

/// A scene load in the background. It reaches a progress of 0.9 and waits there while
/// `allowSceneActivation` is false; once allowed, the scene is created at the end of a frame.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

private:
    friend class Application;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowSceneActivation = true;
};

}  // namespace platform
